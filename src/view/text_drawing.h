// Drawing RIPscrip's text as the terminals draw |@ and |T, in the fonts of src/fonts.
#pragma once

#include <cstddef>
#include <string_view>

#include "fonts/fonts.h"
#include "view/canvas.h"
#include "view/painter.h"

namespace quorval::view {

// How far along from its starting point text is drawn: a glyph that begins further on lies off
// the screen, and drawing it would only cost time and memory.
inline constexpr int kTextReach = 2 * kScreenWidth;

// The most points of its glyphs a text draws: a line of any real font's glyphs across the screen
// holds a tenth of it, and so a hostile font cannot make one text cost seconds.
inline constexpr std::size_t kMostTextPoints = 1 << 17;

struct DrawnText {
  unsigned edges;  // the Edge bits of the viewport the text reaches past, where it is cut
  bool whole;      // false: its glyphs hold more than kMostTextPoints points, and it is drawn
                   // only as far as they go
};

// Draws the text placed at (x, y) in screen coordinates, as the terminals draw |@ and |T: a
// horizontal text's top is at y; a vertical one runs upwards, turned a quarter to the left,
// its end at y.
DrawnText draw_text(Painter& painter, const fonts::FontStyle& style, int x, int y,
                    std::string_view text, int colour);

}  // namespace quorval::view
