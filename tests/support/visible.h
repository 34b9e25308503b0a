// Bytes as a failure message shows them: printable ASCII as it is, every other byte as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace quorval::testing {

inline std::string visible(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

}  // namespace quorval::testing
