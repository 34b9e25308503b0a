#include "view/text_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "fonts/bitmap_font.h"
#include "fonts/chr_font.h"
#include "view/shapes.h"

namespace quorval::view {

namespace {

using fonts::BitmapFont;
using fonts::kDefaultFont;
using fonts::StrokedFont;
using fonts::StrokePoint;

struct Segment {
  int x0, y0, x1, y1;
};

// Draws the outline of a broad pen along the strokes: the pen's pixels gathered in a mask over
// the glyph (as far as the viewport shows it), and those of the mask beside a pixel outside it
// drawn. Returns the edges of the viewport the pen's outline reaches past.
unsigned draw_outlined(Painter& painter, const std::vector<Segment>& strokes, int radius,
                       int colour) {
  if (strokes.empty()) return 0;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const Segment& s : strokes) {
    x0 = std::min({x0, s.x0, s.x1});
    y0 = std::min({y0, s.y0, s.y1});
    x1 = std::max({x1, s.x0, s.x1});
    y1 = std::max({y1, s.y0, s.y1});
  }
  x0 -= radius;
  y0 -= radius;
  x1 += radius;
  y1 += radius;
  const Rect& v = painter.viewport;
  const unsigned edges = edges_past(v, {x0, y0, x1, y1});
  // The mask reaches one pixel past what is drawn, so that its edge there is known.
  x0 = std::max(x0, v.x0) - 1;
  y0 = std::max(y0, v.y0) - 1;
  x1 = std::min(x1, v.x1) + 1;
  y1 = std::min(y1, v.y1) + 1;
  if (x0 + 2 > x1 || y0 + 2 > y1) return edges;
  const int width = x1 - x0 + 1;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width * (y1 - y0 + 1)), 0);
  const auto at = [&](int x, int y) {
    return mask.begin() + static_cast<std::ptrdiff_t>((y - y0) * width + (x - x0));
  };
  std::vector<int> half(static_cast<std::size_t>(radius + 1));
  for (int dy = 0; dy <= radius; ++dy) {
    half[static_cast<std::size_t>(dy)] =
        static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
  }
  const auto stamp = [&](int cx, int cy) {
    for (int dy = -radius; dy <= radius; ++dy) {
      const int y = cy + dy;
      if (y < y0 || y > y1) continue;
      const int w = half[static_cast<std::size_t>(std::abs(dy))];
      const int from = std::max(cx - w, x0);
      const int to = std::min(cx + w, x1);
      if (from <= to) std::fill(at(from, y), at(to, y) + 1, std::uint8_t{1});
    }
  };
  for (const Segment& s : strokes) {
    const int steps = std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    for (int i = 0; i < steps; ++i) {
      stamp(s.x0 + (s.x1 - s.x0) * i / steps, s.y0 + (s.y1 - s.y0) * i / steps);
    }
    stamp(s.x1, s.y1);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    for (int x = x0 + 1; x < x1; ++x) {
      if (*at(x, y) != 0 &&
          (*at(x - 1, y) == 0 || *at(x + 1, y) == 0 || *at(x, y - 1) == 0 || *at(x, y + 1) == 0)) {
        plot(painter, x, y, colour);
      }
    }
  }
  return edges;
}

// Font 0 is the 8 x 8 bitmap font, each pixel a square of the size. Vertical text runs
// upwards, its glyphs turned a quarter to the left, in the cells left of x from y down: the
// text's first glyph lowest, its last just below y, as the terminals draw it.
unsigned draw_bitmap_text(Painter& painter, const fonts::FontStyle& style, int x, int y,
                          std::string_view text, int colour) {
  unsigned edges = 0;
  const BitmapFont& font = fonts::cp437_font_8x8();
  const int size = fonts::clamped_size(style.size);
  const int advance = font.width * size;
  const bool vertical = style.direction != 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = static_cast<unsigned char>(text[i]);
    // How far the glyph's cell lies right of x, or below y for a vertical text.
    const long long cells = static_cast<long long>(vertical ? text.size() - 1 - i : i);
    if (cells * advance > kTextReach) {
      if (!vertical) return edges | kRightEdge;
      edges |= kBottomEdge;
      continue;
    }
    const int offset = static_cast<int>(cells) * advance;
    for (int row = 0; row < font.height; ++row) {
      for (int column = 0; column < font.width; ++column) {
        if (!fonts::glyph_pixel(font, glyph, column, row)) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) {
            if (vertical) {
              edges |= plot(painter, x - advance + row * size + dy,
                            y + offset + advance - 1 - column * size - dx, colour);
            } else {
              edges |= plot(painter, x + offset + column * size + dx, y + row * size + dy, colour);
            }
          }
        }
      }
    }
  }
  return edges;
}

}  // namespace

DrawnText draw_text(Painter& painter, const fonts::FontStyle& style, int x, int y,
                    std::string_view text, int colour) {
  if (style.font == kDefaultFont)
    return {draw_bitmap_text(painter, style, x, y, text, colour), true};
  const StrokedFont& font = fonts::stroked_font(style);
  const fonts::SizeScale scale = fonts::size_scale(style.size);
  const int baseline = fonts::baseline_offset(font.metrics, scale);
  const bool vertical = style.direction != 0;
  // A vertical text's pen starts as far below y as the text measures, so that it ends at y.
  const int start = vertical ? fonts::text_extent(style, text).height : 0;
  const auto place_at = [&](long long along, int above) {
    return vertical ? Point{x + baseline - above, y + start - static_cast<int>(along)}
                    : Point{x + static_cast<int>(along), y + baseline - above};
  };
  const int radius =
      font.outline_pen > 0 ? std::max(1, fonts::scaled(font.outline_pen, scale) / 2) : 0;
  // A glyph drawn again where it already is changes nothing: each glyph is drawn once at each
  // place, and at most kMostTextPoints points in all. A place is the glyph's first point (a font
  // holds fewer than 2^20), its count (12 bits: a file's glyphs are cut at kMostPointsPerGlyph,
  // the stand-ins' are far shorter) and the pen (within 32 bits, however long the text).
  static_assert(fonts::kMostPointsPerGlyph <= 0xFFF);
  std::unordered_set<std::uint64_t> places;
  std::size_t points = 0;
  DrawnText drawn{0, true};
  const auto place_glyph = [&](int index, const fonts::GlyphMetrics& glyph, long long pen) {
    // A vertical text's glyphs never pass its end but where a text too long for any screen was
    // measured only so far; the rest of it lies far below the screen.
    if (vertical && pen + fonts::scaled(glyph.advance, scale) > start) return false;
    // Far below the screen, a vertical text's glyphs are skipped until they come near it.
    if (start - pen > kTextReach) {
      drawn.edges |= kBottomEdge;
      return true;
    }
    const fonts::GlyphStrokes& glyph_strokes = font.strokes[static_cast<std::size_t>(index)];
    if (glyph_strokes.count == 0) return true;
    const std::uint64_t place = static_cast<std::uint64_t>(glyph_strokes.first) << 44 |
                                static_cast<std::uint64_t>(glyph_strokes.count) << 32 |
                                static_cast<std::uint32_t>(pen);
    if (places.contains(place)) return true;
    if (points + glyph_strokes.count > kMostTextPoints) {
      drawn.whole = false;
      return false;
    }
    places.insert(place);
    points += glyph_strokes.count;
    return true;
  };
  // A horizontal text is drawn as far as the screen could show it.
  const long long reach = vertical ? fonts::kLongestExtent : kTextReach;
  if (fonts::walk_pen(font.metrics, scale, text, reach, place_glyph).cut) {
    drawn.edges |= kRightEdge;
  }
  const LineStyle solid;
  const Rect& v = painter.viewport;
  std::vector<Segment> strokes;
  for (const std::uint64_t place : places) {
    const auto first = static_cast<std::uint32_t>(place >> 44);
    const auto count = static_cast<std::uint32_t>(place >> 32 & 0xFFF);
    const auto pen = static_cast<long long>(static_cast<std::uint32_t>(place));
    Point last{};
    strokes.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
      const StrokePoint& p = font.points[first + i];
      const Point point =
          place_at(pen + fonts::to_pixels(p.x, scale), fonts::to_pixels(p.y, scale));
      if (p.draw && i > 0) strokes.push_back({last.x, last.y, point.x, point.y});
      last = point;
    }
    if (radius > 0) {
      drawn.edges |= draw_outlined(painter, strokes, radius, colour);
      continue;
    }
    for (const Segment& s : strokes) {
      // A line's pixels reach from one of its ends to the other; one wholly past an edge of the
      // viewport draws none.
      const Rect box{std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1),
                     std::max(s.y0, s.y1)};
      drawn.edges |= edges_past(v, box);
      if (box.x1 >= v.x0 && box.x0 <= v.x1 && box.y1 >= v.y0 && box.y0 <= v.y1) {
        draw_line(painter, {s.x0, s.y0}, {s.x1, s.y1}, solid, colour);
      }
    }
  }
  return drawn;
}

}  // namespace quorval::view
