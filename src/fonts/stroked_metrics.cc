/*
 * Measures text in pixels with truncating integer arithmetic, from glyph advances or, for the
 * bitmap font, a fixed cell. An extent adds up the advances and scales the total once, while
 * pen_travel and a stroked font's ink_span go through walk_pen, which scales each advance
 * separately. Both ways stop soon after kLongestExtent, so lengths fit an int.
 */
#include "fonts/stroked_metrics.h"

#include <algorithm>
#include <climits>

namespace quorval::fonts {

namespace {

constexpr SizeScale kSizeScales[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                       {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

// A step of the pen's walk that only moves it on.
bool move_on(int, const GlyphMetrics&, long long) { return true; }

}  // namespace

// Font 0 also lands in slot 0, which is font 1's, so text_extent and ink_span test for
// kDefaultFont before they look up metrics.
std::size_t font_slot(int font) {
  return static_cast<std::size_t>(std::clamp(font, 1, kStrokedFontCount) - 1);
}

const StrokedMetrics& stroked_metrics(int font) { return kStrokedMetrics[font_slot(font)]; }

const GlyphMetrics* glyph_metrics(const StrokedMetrics& font, unsigned char byte) {
  const int index = byte - font.first;
  return index >= 0 && index < font.count ? &font.glyphs[index] : nullptr;
}

int clamped_size(int size) { return std::clamp(size, 1, 10); }

SizeScale size_scale(int size) { return kSizeScales[clamped_size(size) - 1]; }

int baseline_offset(const StrokedMetrics& font, SizeScale scale) {
  return scaled(font.cap - font.descent, scale);
}

TextExtent text_extent(int font, int size, int direction, std::string_view text) {
  if (font != kDefaultFont) return text_extent(stroked_metrics(font), size, direction, text);
  const int step = kBitmapGlyphSize * clamped_size(size);
  const long long along = std::min(static_cast<long long>(text.size()), kLongestExtent) * step;
  const int length = static_cast<int>(std::min(along, kLongestExtent));
  return direction == 0 ? TextExtent{length, step} : TextExtent{step, length};
}

TextExtent text_extent(const StrokedMetrics& font, int size, int direction, std::string_view text) {
  // The whole text's units are scaled at once, where drawing moves the pen by each glyph's
  // scaled advance: a text measures up to a pixel a glyph more than its pen travels.
  const SizeScale scale = size_scale(size);
  long long along = 0;
  for (const char c : text) {
    // Stopping here leaves the sum at most 255 units past the limit, so the multiplication below
    // cannot overflow.
    if (along > kLongestExtent) break;
    const GlyphMetrics* glyph = glyph_metrics(font, static_cast<unsigned char>(c));
    if (glyph != nullptr) along += glyph->advance;
  }
  // Three advances of 4 at size 1 give 12 * 3 / 5 = 7, where pen_travel gets 2 + 2 + 2 = 6.
  along = along * scale.multiplier / scale.divisor;
  const int length = static_cast<int>(std::min(along, kLongestExtent));
  const int across = baseline_offset(font, scale);
  return direction == 0 ? TextExtent{length, across} : TextExtent{across, length};
}

int pen_travel(const StrokedMetrics& font, int size, std::string_view text) {
  return static_cast<int>(walk_pen(font, size_scale(size), text, kLongestExtent, move_on).pen);
}

InkSpan ink_span(int font, int size, std::string_view text) {
  if (font == kDefaultFont) return {0, text_extent(font, size, 0, text).width};
  const SizeScale scale = size_scale(size);
  // The limits start reversed so that the first inked glyph sets both; if no glyph has ink they
  // stay reversed, and the span is empty.
  long long begin = LLONG_MAX;
  long long end = LLONG_MIN;
  walk_pen(stroked_metrics(font), scale, text, kLongestExtent,
           [&](int, const GlyphMetrics& glyph, long long pen) {
             if (glyph.left <= glyph.right) {
               begin = std::min(begin, pen + scaled(glyph.left, scale));
               // A glyph's right edge is itself an ink column, so one is added to make the end
               // exclusive.
               end = std::max(end, pen + scaled(glyph.right, scale) + 1);
             }
             return true;
           });
  if (begin > end) return {0, 0};
  return {static_cast<int>(begin), static_cast<int>(std::min(end, kLongestExtent))};
}

}  // namespace quorval::fonts
