// The three RIP borders: fixed header lines that draw the frame, with the title inserted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorval {

inline constexpr int kBorderCount = 3;

// The author named in border 1's credit line. At most 12 bytes: in the complex font the line
// then ends well inside the frame ("its authors" ends at x = 557; the panel's edge is at 629).
inline constexpr std::string_view kAuthorCredit = "its authors";

// The header lines of border 1, 2 or 3, without line ends, the title text in the fifth line.
std::vector<std::string> border_header_lines(int border, std::string_view title_text);

}  // namespace quorval
