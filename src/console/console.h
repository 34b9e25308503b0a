// The 80 x 25 colour text console: six operations, and where their text lands.
#pragma once

#include <string_view>

namespace quorval {

struct Console {
  int fd = 1;
  bool redirected = true;
  int redirected_column = 1;
};

// Decides, once, whether output goes to a terminal, and readies the terminal.
void open_console(Console& console, int fd);
// Leaves the terminal as it was found, everything printed still on it.
void close_console(Console& console);

void clear_screen(Console& console);
void set_colour(Console& console, int foreground, int background);
void locate(Console& console, int row, int column);
void print_text(Console& console, std::string_view text);
void print_line(Console& console, std::string_view text);
void print_number_line(Console& console, int number);

}  // namespace quorval
