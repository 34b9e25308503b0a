/*
 * Pairs each CP437 row table with its cell size and hands out one shared, constant font for each
 * of three sizes.
 */
#include "fonts/bitmap_font.h"

#include "fonts/font_data.h"

namespace quorval::fonts {

const BitmapFont& cp437_font_8x8() {
  static const BitmapFont font{8, 8, kCp437Rows8x8};
  return font;
}

const BitmapFont& cp437_font_8x14() {
  static const BitmapFont font{8, 14, kCp437Rows8x14};
  return font;
}

const BitmapFont& cp437_font_7x14() {
  static const BitmapFont font{7, 14, kCp437Rows7x14};
  return font;
}

}  // namespace quorval::fonts
