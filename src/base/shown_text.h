// Text from a file or a name, put into a message line so that any terminal shows it as it is:
// a control byte, or a byte that is not part of a well-formed UTF-8 character, shows as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace quorval {

void append_shown(std::string& out, std::string_view text);

// True when the text holds bytes from 0x80 up and every one of them belongs to a well-formed
// UTF-8 character that is not a control: text an editor saved as UTF-8.
bool reads_as_utf8(std::string_view text);

inline std::string shown(std::string_view text) {
  std::string out;
  append_shown(out, text);
  return out;
}

}  // namespace quorval
