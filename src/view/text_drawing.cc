#include "view/text_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "fonts/bitmap_font.h"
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

// Font 0 is the 8 x 8 bitmap font, each pixel a square of the size; vertical text runs
// upwards, its glyphs turned a quarter to the left.
unsigned draw_bitmap_text(Painter& painter, const fonts::FontStyle& style, int x, int y,
                          std::string_view text, int colour) {
  unsigned edges = 0;
  const BitmapFont& font = fonts::cp437_font_8x8();
  const int size = fonts::clamped_size(style.size);
  const int advance = font.width * size;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = static_cast<unsigned char>(text[i]);
    const int offset = static_cast<int>(i) * advance;
    if (offset > kTextReach) return edges | (style.direction == 0 ? kRightEdge : kTopEdge);
    for (int row = 0; row < font.height; ++row) {
      for (int column = 0; column < font.width; ++column) {
        if (!fonts::glyph_pixel(font, glyph, column, row)) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) {
            if (style.direction == 0) {
              edges |= plot(painter, x + offset + column * size + dx, y + row * size + dy, colour);
            } else {
              edges |= plot(painter, x + row * size + dy, y - offset - column * size - dx, colour);
            }
          }
        }
      }
    }
  }
  return edges;
}

}  // namespace

unsigned draw_text(Painter& painter, const fonts::FontStyle& style, int x, int y,
                   std::string_view text, int colour) {
  if (style.font == kDefaultFont) return draw_bitmap_text(painter, style, x, y, text, colour);
  const StrokedFont& font = fonts::stroked_font(style);
  const fonts::SizeScale scale = fonts::size_scale(style.size);
  const int baseline = fonts::baseline_offset(font.metrics, scale);
  const bool vertical = style.direction != 0;
  // A vertical text's pen starts as far below y as the text measures, so that it ends at y.
  const int start = vertical ? fonts::text_extent(style, text).height : 0;
  const auto place = [&](long long along, int above) {
    return vertical ? Point{x + baseline - above, y + start - static_cast<int>(along)}
                    : Point{x + static_cast<int>(along), y + baseline - above};
  };
  const int radius = font.outline_pen > 0 ? std::max(1, fonts::scaled(font.outline_pen, scale) / 2)
                                          : 0;
  const LineStyle solid;
  std::vector<Segment> strokes;
  unsigned edges = 0;
  const auto draw_glyph = [&](int index, const fonts::GlyphMetrics& glyph, long long pen) {
    // A vertical text's glyphs never pass its end but where a text too long for any screen was
    // measured only so far; the rest of it lies far below the screen.
    if (vertical && pen + fonts::scaled(glyph.advance, scale) > start) return false;
    // Far below the screen, a vertical text's glyphs are skipped until they come near it.
    if (start - pen > kTextReach) {
      edges |= kBottomEdge;
      return true;
    }
    const fonts::GlyphStrokes& glyph_strokes = font.strokes[static_cast<std::size_t>(index)];
    Point last{};
    strokes.clear();
    for (std::uint32_t i = 0; i < glyph_strokes.count; ++i) {
      const StrokePoint& p = font.points[glyph_strokes.first + i];
      const Point point = place(pen + fonts::to_pixels(p.x, scale), fonts::to_pixels(p.y, scale));
      if (p.draw && i > 0) strokes.push_back({last.x, last.y, point.x, point.y});
      last = point;
    }
    if (radius > 0) {
      edges |= draw_outlined(painter, strokes, radius, colour);
      return true;
    }
    for (const Segment& s : strokes) {
      draw_line(painter, {s.x0, s.y0}, {s.x1, s.y1}, solid, colour);
      // A line's pixels reach from one of its ends to the other.
      edges |= edges_past(painter.viewport, {std::min(s.x0, s.x1), std::min(s.y0, s.y1),
                                             std::max(s.x0, s.x1), std::max(s.y0, s.y1)});
    }
    return true;
  };
  // A horizontal text is drawn as far as the screen could show it.
  const long long reach = vertical ? fonts::kLongestExtent : kTextReach;
  if (fonts::walk_pen(font.metrics, scale, text, reach, draw_glyph).cut) edges |= kRightEdge;
  return edges;
}

}  // namespace quorval::view
