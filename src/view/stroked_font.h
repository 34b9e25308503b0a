// RIPscrip's stroked fonts 1 to 10, drawn as line segments, and the default bitmap font 0.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "view/canvas.h"

namespace quorval::view {

inline constexpr int kDefaultFont = 0;
inline constexpr int kStrokedFontCount = 10;

// How far along from its starting point text is drawn: a glyph that begins further on lies off
// the screen, and drawing it would only cost time and memory.
inline constexpr int kTextReach = 2 * kScreenWidth;

// The state set by |Y: font number, direction (0 horizontal, 1 vertical), size (1 to 10).
struct FontStyle {
  int font = kDefaultFont;
  int direction = 0;
  int size = 1;
};

struct Segment {
  int x0, y0, x1, y1;
};

// The line segments that draw `text` with its top-left corner at (x, y), as the terminal
// draws |@ and |T: a stroked font for fonts 1 to 10. Font 0 yields no segments (it is a
// bitmap font: see text_extent and the 8 x 8 glyphs).
std::vector<Segment> stroked_text_segments(const FontStyle& style, int x, int y,
                                           std::string_view text);

// How many of the text's glyphs in a stroked font begin within `reach` pixels of its starting
// point, along the text.
std::size_t stroked_glyphs_within(const FontStyle& style, std::string_view text, int reach);

struct TextExtent {
  int width;
  int height;
};

// How far the text reaches from its starting point, for every font including 0
// (font 0: 8 x 8 glyphs times the size).
TextExtent text_extent(const FontStyle& style, std::string_view text);

}  // namespace quorval::view
