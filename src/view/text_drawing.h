// Drawing RIPscrip's text as the terminals draw |@ and |T, in the fonts of src/fonts.
#pragma once

#include <string_view>

#include "fonts/fonts.h"
#include "view/canvas.h"
#include "view/painter.h"

namespace quorval::view {

// How far along from its starting point text is drawn: a glyph that begins further on lies off
// the screen, and drawing it would only cost time and memory.
inline constexpr int kTextReach = 2 * kScreenWidth;

// Draws the text placed at (x, y) in screen coordinates, as the terminals draw |@ and |T: a
// horizontal text's top is at y; a vertical one runs upwards, turned a quarter to the left,
// its end at y. Returns the Edge bits of the viewport the text reaches past, where it is cut.
unsigned draw_text(Painter& painter, const fonts::FontStyle& style, int x, int y,
                   std::string_view text, int colour);

}  // namespace quorval::view
