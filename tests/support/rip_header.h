// The header lines a border writes at the start of a RIP file, for the tests of every system,
// and what the tests know of each border beyond its record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/borders.h"

namespace quorval::testing {

inline constexpr std::string_view kBoardTitle = "Harbour Light";

// The border's header lines without line ends, the title text inserted.
inline std::vector<std::string> header_lines(const Border& border, std::string_view title) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < border.line_count; ++i) {
    std::string text;
    for (std::string_view piece : header_line_pieces(border.lines[i], title)) text += piece;
    lines.push_back(std::move(text));
  }
  return lines;
}

// The border's header lines as a RIP file holds them, each ended by CR LF.
inline std::string rip_header(int border, std::string_view title = kBoardTitle) {
  std::string header;
  const Border& chosen = choose_border(static_cast<float>(border));
  for (const std::string& line : header_lines(chosen, title)) header += line + "\r\n";
  return header;
}

// Where a border's title may be drawn on the 640 x 350 screen, inclusive: border 1's on its top
// panel button, borders 2 and 3 on the frame above the text window, inside its right edge. One
// row per border of the catalogue, keyed by its number.
struct TitlePanel {
  int number;
  int x0, y0, x1;
};
inline constexpr TitlePanel kTitlePanels[] = {
    {1, 123, 16, 514},
    {2, 0, 0, 630},
    {3, 0, 0, 630},
};

// The row of the border; nothing when the border has none yet.
inline const TitlePanel* title_panel(const Border& border) {
  for (const TitlePanel& panel : kTitlePanels) {
    if (panel.number == border.number) return &panel;
  }
  return nullptr;
}

}  // namespace quorval::testing
