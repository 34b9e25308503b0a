// The CP437 bitmap fonts of the text window and of RIPscrip's default font 0.
#pragma once

#include <cstdint>

namespace quorval::fonts {

// 256 glyphs of `height` rows each; a row is one byte, its high bit the leftmost pixel.
struct BitmapFont {
  int width;                 // 8, or 7 for the 7 x 14 cells
  int height;                // 8 or 14
  const std::uint8_t* rows;  // 256 * height bytes, glyph g at rows + g * height
};

const BitmapFont& cp437_font_8x8();
const BitmapFont& cp437_font_8x14();
// The terminal's cells of 7 x 14 show a narrower font of their own, not the 8 x 14 one cut down.
const BitmapFont& cp437_font_7x14();

inline bool glyph_pixel(const BitmapFont& font, unsigned char glyph, int x, int y) {
  return (font.rows[glyph * font.height + y] & (0x80 >> x)) != 0;
}

}  // namespace quorval::fonts
