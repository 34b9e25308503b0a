/*
 * Builds the screen name from the command tail in one forward pass.
 */
#include "run/command_line.h"

#include "base/ascii.h"

namespace quorval {

std::string command_line_text(std::string_view command_tail) {
  std::size_t pos = command_tail.find_first_not_of(' ');
  std::string text;
  // An empty or all-space tail gives empty text.
  if (pos == std::string_view::npos) return text;
  for (; pos < command_tail.size(); ++pos) {
    const char c = command_tail[pos];
    // " a b\rc" yields "A B".
    if (c == '\r' || c == '\0') break;
    text += ascii_upper(c);
  }
  return text;
}

}  // namespace quorval
