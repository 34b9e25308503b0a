// The header lines a border writes at the start of a RIP file, for the tests of every system.
#pragma once

#include <string>
#include <string_view>

#include "convert/borders.h"

namespace quorval::testing {

inline constexpr std::string_view kBoardTitle = "Harbour Light";

// The border's header lines as a RIP file holds them, each ended by CR LF.
inline std::string rip_header(int border, std::string_view title = kBoardTitle) {
  std::string header;
  const Border& chosen = choose_border(static_cast<float>(border));
  for (const std::string& line : border_header_lines(chosen, title)) header += line + "\r\n";
  return header;
}

}  // namespace quorval::testing
