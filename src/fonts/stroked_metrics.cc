/*
 * Measures text in pixels without drawing it. Stroked fonts go from byte to glyph to font units to
 * pixels: text_extent scales the sum of the advances, while ink_span scales glyph by glyph to
 * follow the pen. Both stop adding soon after kLongestExtent, which bounds the work as well as the
 * result.
 */
#include "fonts/stroked_metrics.h"

#include <algorithm>
#include <climits>

namespace quorval::fonts {

namespace {

constexpr SizeScale kSizeScales[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                       {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

// Far past any screen, and far from the limits of an int, however long the text.
constexpr long long kLongestExtent = 1 << 24;

int clamped_size(int size) { return std::clamp(size, 1, 10); }

}  // namespace

const StrokedMetrics& stroked_metrics(int font) {
  return kStrokedMetrics[std::clamp(font, 1, kStrokedFontCount) - 1];
}

const GlyphMetrics* glyph_metrics(const StrokedMetrics& font, unsigned char byte) {
  // The subtraction is done in int, so a byte below the font's first gives a negative index and is
  // refused.
  const int index = byte - font.first;
  return index >= 0 && index < font.count ? &font.glyphs[index] : nullptr;
}

SizeScale size_scale(int size) { return kSizeScales[clamped_size(size) - 1]; }

int baseline_offset(const StrokedMetrics& font, SizeScale scale) {
  // The descent is negative, so subtracting it adds its depth: 25 and -7 at size 2 give 32 * 2 / 3
  // = 21.
  return scaled(font.cap - font.descent, scale);
}

TextExtent text_extent(int font, int size, int direction, std::string_view text) {
  long long along = 0;
  int across = 0;
  // Only 0 means the bitmap font; a negative number takes the other branch and is clamped to font
  // 1.
  if (font == kDefaultFont) {
    const int step = kBitmapGlyphSize * clamped_size(size);
    along = std::min(static_cast<long long>(text.size()), kLongestExtent) * step;
    across = step;
  } else {
    // The whole text's units are scaled at once, where drawing moves the pen by each glyph's
    // scaled advance: a text measures up to a pixel a glyph more than its pen travels.
    const StrokedMetrics& metrics = stroked_metrics(font);
    const SizeScale scale = size_scale(size);
    for (const char c : text) {
      if (along > kLongestExtent) break;
      const GlyphMetrics* glyph = glyph_metrics(metrics, static_cast<unsigned char>(c));
      if (glyph != nullptr) along += glyph->advance;
    }
    along = along * scale.multiplier / scale.divisor;
    across = baseline_offset(metrics, scale);
  }
  const int length = static_cast<int>(std::min(along, kLongestExtent));
  return direction == 0 ? TextExtent{length, across} : TextExtent{across, length};
}

InkSpan ink_span(int font, int size, std::string_view text) {
  if (font == kDefaultFont) return {0, text_extent(font, size, 0, text).width};
  const StrokedMetrics& metrics = stroked_metrics(font);
  const SizeScale scale = size_scale(size);
  long long pen = 0;
  long long begin = LLONG_MAX;
  long long end = LLONG_MIN;
  for (const char c : text) {
    if (pen > kLongestExtent) break;
    const GlyphMetrics* glyph = glyph_metrics(metrics, static_cast<unsigned char>(c));
    if (glyph == nullptr) continue;
    if (glyph->left <= glyph->right) {
      begin = std::min(begin, pen + scaled(glyph->left, scale));
      // The end is one past the last ink column, hence the 1.
      end = std::max(end, pen + scaled(glyph->right, scale) + 1);
    }
    // At size 1 two advances of 8 move the pen 4 + 4 = 8 pixels, where text_extent gives 16 * 3 /
    // 5 = 9.
    pen += scaled(glyph->advance, scale);
  }
  // Holds only if no glyph had ink and both still have their starting values.
  if (begin > end) return {0, 0};
  return {static_cast<int>(begin), static_cast<int>(std::min(end, kLongestExtent))};
}

}  // namespace quorval::fonts
