// The three RIP borders: fixed header lines that draw the frame, with the title inserted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorval {

inline constexpr int kBorderCount = 3;

// The author named in border 1's credit line.
inline constexpr std::string_view kAuthorCredit = "the Quorval developers";

// The header lines of border 1, 2 or 3, without line ends, the title text in the fifth line.
std::vector<std::string> border_header_lines(int border, std::string_view title_text);

}  // namespace quorval
