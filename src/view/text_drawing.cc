/*
 * Draws text by one of two paths: font 0 pixel by pixel from the bitmap glyphs, the other fonts as
 * lines from stroked_text_segments. Both leave out glyphs that begin beyond kTextReach and then
 * record the crossed edge in the painter, the right one for horizontal text and the top one for
 * vertical.
 */
#include "view/text_drawing.h"

#include <algorithm>

#include "view/bitmap_font.h"
#include "view/shapes.h"

namespace quorval::view {

namespace {

// Font 0 is the 8 x 8 bitmap font, each pixel a square of the size; vertical text runs
// upwards, its glyphs turned a quarter to the left.
void draw_bitmap_text(Painter& painter, const FontStyle& style, int x, int y, std::string_view text,
                      int colour) {
  const BitmapFont& font = cp437_font_8x8();
  const int size = std::clamp(style.size, 1, 10);
  const int advance = font.width * size;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = static_cast<unsigned char>(text[i]);
    const int offset = static_cast<int>(i) * advance;
    // A glyph that begins exactly at the reach is still drawn, as in stroked_glyphs_within.
    // Returning here also keeps the offset small however long the text is.
    if (offset > kTextReach) {
      painter.crossed |= style.direction == 0 ? kRightEdge : kTopEdge;
      return;
    }
    for (int row = 0; row < font.height; ++row) {
      for (int column = 0; column < font.width; ++column) {
        if (!glyph_pixel(font, glyph, column, row)) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) {
            if (style.direction == 0) {
              plot(painter, x + offset + column * size + dx, y + row * size + dy, colour);
            } else {
              // Columns run up the screen and rows to the right. At size 2, column 3 of row 1 in
              // the second glyph (offset 16) fills x + 2 to x + 3 and y - 22 to y - 23.
              plot(painter, x + row * size + dy, y - offset - column * size - dx, colour);
            }
          }
        }
      }
    }
  }
}

}  // namespace

void draw_text(Painter& painter, const FontStyle& style, int x, int y, std::string_view text,
               int colour) {
  if (style.font == kDefaultFont) {
    draw_bitmap_text(painter, style, x, y, text, colour);
    return;
  }
  const std::size_t drawn = stroked_glyphs_within(style, text, kTextReach);
  if (drawn < text.size()) painter.crossed |= style.direction == 0 ? kRightEdge : kTopEdge;
  const LineStyle solid;
  for (const Segment& s : stroked_text_segments(style, x, y, text.substr(0, drawn))) {
    draw_line(painter, {s.x0, s.y0}, {s.x1, s.y1}, solid, colour);
  }
}

int label_height(const FontStyle& style, bool with_descenders) {
  // For horizontal text the height depends on font and size alone, so one letter stands for any
  // label.
  if (style.font != kDefaultFont) return text_extent(style, "A").height;
  const int size = std::clamp(style.size, 1, 10);
  // At size 3 this gives 24 with descenders and 21 without.
  return (with_descenders ? 8 : 7) * size;
}

}  // namespace quorval::view
