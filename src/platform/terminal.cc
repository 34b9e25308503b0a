/*
 * Terminal and locale helpers built on POSIX calls: they report failure by a false result or by
 * simply returning, and put back the terminal settings or locale they changed.
 */
#include "platform/terminal.h"

#include <langinfo.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <string>

#include "platform/process.h"

namespace quorval {

bool is_terminal(int fd) { return ::isatty(fd) == 1; }

bool locale_uses_cp437() {
  // Copied into a string because the next setlocale call may overwrite the text returned here.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  const char* codeset = ::nl_langinfo(CODESET);
  const bool cp437 = ::strcasecmp(codeset, "IBM437") == 0 || ::strcasecmp(codeset, "CP437") == 0;
  std::setlocale(LC_CTYPE, previous.c_str());
  return cp437;
}

void write_ignoring_failure(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void wait_for_key_press(int fd) {
  termios saved;
  if (::tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Registered before raw mode is switched on, so a termination signal arriving during the wait
  // finds the settings to restore.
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
