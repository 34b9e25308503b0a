// The font tables that scripts/make_font_tables.py generates from Debian's console fonts and
// Hershey fonts, in font_data_bitmap.cc and font_data_stroked.cc.
#pragma once

#include <cstdint>

#include "view/stroked_font.h"

namespace quorval::view {

// 256 glyphs of 8 or 14 rows, a row one byte with its high bit the leftmost pixel. The 7 x 14
// glyphs use the first seven columns.
extern const std::uint8_t kCp437Rows8x8[256 * 8];
extern const std::uint8_t kCp437Rows8x14[256 * 14];
extern const std::uint8_t kCp437Rows7x14[256 * 14];

// A point of a stroked glyph in Hershey's units: x from where the glyph's ink starts, y from
// the baseline, growing downwards. kPenUp between two points lifts the pen.
struct StrokedPoint {
  std::int8_t x, y;
};
inline constexpr std::int8_t kPenUp = -128;

struct StrokedGlyph {
  std::int16_t advance;  // hundredths of a unit, from this glyph's ink to the next one's
  std::uint16_t first;   // its first point in the font's points
  std::uint16_t count;
};

// The glyphs of ' ' to '~' of each stroked font, font 1 first, and how far their ink reaches
// above and below the baseline.
struct StrokedFontData {
  const StrokedGlyph* glyphs;
  const StrokedPoint* points;
  int ascent;
  int descent;
};
inline constexpr int kFirstStrokedGlyph = ' ';
inline constexpr int kStrokedGlyphCount = 95;

extern const StrokedFontData kStrokedFontData[kStrokedFontCount];

}  // namespace quorval::view
