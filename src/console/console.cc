#include "console/console.h"

#include <unistd.h>

#include <string>

namespace quorval {

namespace {

void put(Console& console, std::string_view bytes) {
  const ssize_t ignored = ::write(console.fd, bytes.data(), bytes.size());
  (void)ignored;
}

}  // namespace

void open_console(Console& console, int fd) { console.fd = fd; }
void close_console(Console&) {}
void clear_screen(Console&) {}
void set_colour(Console&, int, int) {}
void locate(Console&, int, int) {}
void print_text(Console& console, std::string_view text) { put(console, text); }
void print_line(Console& console, std::string_view text) {
  put(console, text);
  put(console, "\r\n");
}
void print_number_line(Console& console, int number) {
  std::string text = number < 0 ? "-" : " ";
  text += std::to_string(number < 0 ? -number : number);
  text += ' ';
  print_line(console, text);
}

}  // namespace quorval
