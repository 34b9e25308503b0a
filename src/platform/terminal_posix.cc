#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/process_posix.h"
#include "platform/terminal.h"

namespace quorval {

bool is_terminal(StandardStream stream) { return ::isatty(descriptor_of(stream)) == 1; }

std::optional<int> terminal_columns(StandardStream stream) {
  winsize size{};
  if (::ioctl(descriptor_of(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return size.ws_col;
}

// Unix text: LF line ends, in the locale's character set.
PlainTextForm plain_text_form() { return {locale_uses_cp437(), "\n"}; }

namespace {

// The locale's name as the C library picks it for the character type: LC_ALL, LC_CTYPE, LANG,
// the first that is set and not empty.
std::string_view chosen_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

// Read from the name (language_TERRITORY.CODESET@modifier, or a path ending in one) rather than
// from the locale's data: loading that costs a good part of a whole run.
bool locale_uses_cp437() {
  std::string_view name = chosen_locale_name();
  name.remove_prefix(name.rfind('/') + 1);  // npos + 1 is 0: no folder
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  // The C library's own normal form of a codeset: letters and digits alone, in lower case.
  std::string normal;
  for (const char c : codeset) {
    if (c >= 'A' && c <= 'Z') normal += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) normal += c;
  }
  return normal == "ibm437" || normal == "cp437";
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
