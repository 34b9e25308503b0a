// A stroked font as the viewer draws it: its metrics, and each glyph's pen moves and strokes in
// the font's own units, read from a sysop's font file or built from a stand-in's shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/stroked_metrics.h"

namespace quorval::fonts {

// Sixteenths of a font unit, so that a stand-in's shapes keep their fractions; y grows upwards
// from the baseline. A point either moves the pen there or draws a stroke to it.
inline constexpr int kStrokeUnit = 16;
struct StrokePoint {
  std::int32_t x, y;
  bool draw;
};

// A point's coordinate in pixels at a size.
inline int to_pixels(std::int32_t sixteenths, SizeScale scale) {
  return static_cast<int>(static_cast<long long>(sixteenths) * scale.multiplier /
                          (static_cast<long long>(scale.divisor) * kStrokeUnit));
}

// A glyph's points in its font's points.
struct GlyphStrokes {
  std::uint32_t first;
  std::uint32_t count;
};

struct StrokedFont {
  // How the font measures. A stand-in's glyphs are the table's; a font read from a file has
  // its own in read_glyphs, which copies of the font share.
  StrokedMetrics metrics{};
  std::shared_ptr<const std::vector<GlyphMetrics>> read_glyphs;
  std::vector<GlyphStrokes> strokes;  // glyph for glyph with metrics.glyphs
  std::vector<StrokePoint> points;
  int outline_pen = 0;  // > 0: each stroke is the outline of a pen this wide (font units)
};

}  // namespace quorval::fonts
