// A stroked font as the viewer draws it: glyphs of pen moves and strokes in the font's own
// units, read from a sysop's font file or built from a stand-in's shapes.
#pragma once

#include <cstdint>
#include <vector>

namespace quorval::fonts {

// Sixteenths of a font unit, so that a stand-in's shapes keep their fractions; y grows upwards
// from the baseline. A point either moves the pen there or draws a stroke to it.
inline constexpr int kStrokeUnit = 16;
struct StrokePoint {
  std::int32_t x, y;
  bool draw;
};

struct StrokedGlyph {
  int advance;  // font units
  std::uint32_t first;  // its first point in the font's points
  std::uint32_t count;
};

struct StrokedFont {
  int cap = 0;      // the capitals' height above the baseline, font units
  int descent = 0;  // the descenders' depth below it (negative)
  int first = 0;    // the byte of glyphs[0]
  std::vector<StrokedGlyph> glyphs;
  std::vector<StrokePoint> points;
  int outline_pen = 0;  // > 0: each stroke is the outline of a pen this wide (font units)
};

}  // namespace quorval::fonts
