// The metrics of RIPscrip's fonts as a caller's terminal has them: each stroked font's advance
// widths and heights, the size steps, and how far a text reaches. Both programs measure text
// with these: the viewer to place and draw it, the converter to know where a title ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorval::fonts {

inline constexpr int kDefaultFont = 0;  // the 8 x 8 bitmap font
inline constexpr int kStrokedFontCount = 10;
inline constexpr int kBitmapGlyphSize = 8;

// A glyph in its font's units, y growing upwards from the baseline: how far the pen moves on,
// and the box its ink covers (left > right for a glyph without ink, such as the space).
struct GlyphMetrics {
  std::uint8_t advance;
  std::int8_t left, right, bottom, top;
};

// What a stroked font 1 to 10 is, as both programs measure it: the file that holds it, the
// capitals' height and the descenders' depth below the baseline (negative), and the glyphs of
// bytes first to first + count - 1. The table below holds the terminals' fonts; a font read
// from a sysop's file has its own (fonts/stroked_glyphs.h).
struct StrokedMetrics {
  std::string_view file;
  int cap;
  int descent;
  int first;
  int count;
  const GlyphMetrics* glyphs;
};

extern const StrokedMetrics kStrokedMetrics[kStrokedFontCount];

// Where font 1 to 10 is kept in a table of ten; other numbers are clamped into that range.
std::size_t font_slot(int font);

// Font 1 to 10, clamped as font_slot clamps it.
const StrokedMetrics& stroked_metrics(int font);

// The glyph of a byte, or nullptr where the font has none (such a byte draws nothing and takes
// no room).
const GlyphMetrics* glyph_metrics(const StrokedMetrics& font, unsigned char byte);

// A text is measured this far at most, in pixels or font units: far past any screen, and far
// from the limits of an int, however long the text.
inline constexpr long long kLongestExtent = 1 << 24;

// Sizes outside 1 to 10 are the nearest of them.
int clamped_size(int size);

// Size 1 to 10 scales a stroked font's units by multiplier / divisor; size 4 is its own size.
struct SizeScale {
  int multiplier;
  int divisor;
};
SizeScale size_scale(int size);

// A length in font units at a size, truncated toward zero as the terminals do.
inline int scaled(int units, SizeScale scale) { return units * scale.multiplier / scale.divisor; }

// The distance from a text's top to its baseline in a stroked font: the text's top is where it
// is placed, and the whole height of capitals and descenders lies between them.
int baseline_offset(const StrokedMetrics& font, SizeScale scale);

// The pen's walk along a text in a stroked font, as it is drawn: for each byte with a glyph,
// `step(index, glyph, pen)` with the glyph's index in the font and the pen's distance from the
// text's start, in pixels; the pen then moves on by the glyph's advance scaled on its own.
// The walk ends where `step` returns false, or before a byte that finds the pen past `reach`;
// it says where the pen stopped and whether the reach cut it short.
struct PenWalk {
  long long pen;
  bool cut;
};
template <typename Step>
PenWalk walk_pen(const StrokedMetrics& font, SizeScale scale, std::string_view text,
                 long long reach, Step step) {
  long long pen = 0;
  for (const char c : text) {
    if (pen > reach) return {pen, true};
    const GlyphMetrics* glyph = glyph_metrics(font, static_cast<unsigned char>(c));
    if (glyph == nullptr) continue;
    if (!step(static_cast<int>(glyph - font.glyphs), *glyph, pen)) break;
    pen += scaled(glyph->advance, scale);
  }
  return {pen, false};
}

struct TextExtent {
  int width;
  int height;
};

// The room a text takes from its starting point as the terminals measure it (their text width
// and height): the glyphs' advances along the text, the font's height across it; a vertical
// text has the two the other way round, and its pen starts that far below the point it is
// placed at, so that it ends there. Any font number, size and direction: they are
// clamped as the terminals clamp them. Stays in range however long the text.
TextExtent text_extent(int font, int size, int direction, std::string_view text);

// The same in a stroked font of its own metrics, such as one read from a sysop's file.
TextExtent text_extent(const StrokedMetrics& font, int size, int direction, std::string_view text);

// How far the pen moves along a horizontal text in a stroked font as it is drawn: each glyph's
// advance scaled on its own, which can come short of the text's extent by a pixel a glyph.
int pen_travel(const StrokedMetrics& font, int size, std::string_view text);

// Where a horizontal text's ink begins and ends, in pixels from its starting point: the first
// ink column, and one past the last (begin == end for a text without ink). The pen moves on by
// each glyph's advance scaled on its own. A vertical text's ink lies as far above its pen's
// start.
struct InkSpan {
  int begin;
  int end;
};
InkSpan ink_span(int font, int size, std::string_view text);

}  // namespace quorval::fonts
