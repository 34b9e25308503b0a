#include "platform/terminal.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <string>

#include "platform/process_posix.h"

namespace quorval {

bool is_terminal(StandardStream stream) { return ::isatty(descriptor_of(stream)) == 1; }

std::optional<TerminalSize> terminal_size(StandardStream stream) {
  winsize size{};
  if (::ioctl(descriptor_of(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_col, size.ws_row};
}

// Unix text: LF line ends, in the locale's character set.
PlainTextForm plain_text_form() { return {locale_uses_cp437(), "\n"}; }

bool locale_uses_cp437() {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  const char* codeset = ::nl_langinfo(CODESET);
  const bool cp437 = ::strcasecmp(codeset, "IBM437") == 0 || ::strcasecmp(codeset, "CP437") == 0;
  std::setlocale(LC_CTYPE, previous.c_str());
  return cp437;
}

void wait_for_key_press() {
  const int fd = descriptor_of(StandardStream::kInput);
  termios saved;
  if (::tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  set_termination_terminal_settings(fd, saved);
  if (::tcsetattr(fd, TCSAFLUSH, &raw) == 0) {
    unsigned char key;
    while (::read(fd, &key, 1) < 0 && errno == EINTR) {
    }
    ::tcsetattr(fd, TCSAFLUSH, &saved);
  }
  clear_termination_terminal_settings();
}

}  // namespace quorval
