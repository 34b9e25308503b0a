// The font tables that scripts/make_font_tables.py generates from Debian's console fonts and
// Hershey fonts, in font_data_bitmap.cc and font_data_stroked.cc.
#pragma once

#include <cstdint>

#include "fonts/stroked_metrics.h"

namespace quorval::fonts {

// 256 glyphs of 8 or 14 rows, a row one byte with its high bit the leftmost pixel. The 7 x 14
// glyphs use the first seven columns.
extern const std::uint8_t kCp437Rows8x8[256 * 8];
extern const std::uint8_t kCp437Rows8x14[256 * 14];
extern const std::uint8_t kCp437Rows7x14[256 * 14];

// A point of a stand-in's stroked glyph in Hershey's units: y from the baseline, growing
// downwards. kPenUp between two points lifts the pen.
struct HersheyPoint {
  std::int8_t x, y;
};
inline constexpr std::int8_t kPenUp = -128;

struct HersheyGlyph {
  std::uint16_t first;  // its first point in the points it is drawn from
  std::uint16_t count;
};

// The glyphs of ' ' to 0xFE of each stand-in, font 1 first: Hershey's from ' ' to '~', and
// of CP437's bytes from 0x80 up those its shapes make (accented and Greek letters, box drawing,
// blocks, signs); a glyph of no points is one the stand-in does not have.
struct HersheyFont {
  const HersheyGlyph* glyphs;
  const HersheyPoint* points;
};
inline constexpr int kFirstHersheyGlyph = ' ';
inline constexpr int kHersheyGlyphCount = 0xFF - ' ';

extern const HersheyFont kHersheyFonts[kStrokedFontCount];

}  // namespace quorval::fonts
