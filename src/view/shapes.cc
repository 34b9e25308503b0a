#include "view/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "view/find_byte.h"

namespace quorval::view {

namespace {

constexpr FillPattern kPatterns[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // 4 heavy slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // 5 heavy backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // 6 light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10 wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dots
};

}  // namespace

const FillPattern& fill_pattern(int number) {
  return kPatterns[number >= 0 && number < 12 ? number : 1];
}

std::uint16_t line_pattern(int style, std::uint16_t user) {
  static constexpr std::uint16_t kStyles[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
  return style >= 0 && style < 4 ? kStyles[style] : user;
}

namespace {

// The part of the line from `from` to `to` inside the box, its ends moved onto the box's edges
// where it crosses them, each crossing found from the line's own ends and rounded toward `from`;
// false where none of it is inside. Each end crosses at most two
// edges; where rounding leaves an end a pixel past a corner, the pixels' own clip takes it.
bool clip_line(const Rect& box, Point& from, Point& to) {
  if (box.x0 > box.x1 || box.y0 > box.y1) return false;
  const Point a = from, b = to;
  const auto outside = [&box](Point p) { return edges_past(box, {p.x, p.y, p.x, p.y}); };
  for (int crossed = 0; crossed < 4; ++crossed) {
    const unsigned from_edges = outside(from), to_edges = outside(to);
    if ((from_edges | to_edges) == 0) return true;
    if ((from_edges & to_edges) != 0) return false;
    const unsigned edges = from_edges != 0 ? from_edges : to_edges;
    Point crossing;
    if ((edges & (kTopEdge | kBottomEdge)) != 0) {
      crossing.y = (edges & kTopEdge) != 0 ? box.y0 : box.y1;
      crossing.x = a.x + static_cast<int>(static_cast<long long>(b.x - a.x) * (crossing.y - a.y) /
                                          (b.y - a.y));
    } else {
      crossing.x = (edges & kLeftEdge) != 0 ? box.x0 : box.x1;
      crossing.y = a.y + static_cast<int>(static_cast<long long>(b.y - a.y) * (crossing.x - a.x) /
                                          (b.x - a.x));
    }
    (from_edges != 0 ? from : to) = crossing;
  }
  return true;
}

// A line's pixels, drawn from its upper end down, its error term stepping sideways on a tie, so
// that a line and its reverse are the same pixels, each pixel clipped to the viewport. The
// pattern starts again with every line.
void rasterise_line(Painter& painter, Point from, Point to, const LineStyle& style, int colour) {
  if (from.y > to.y) std::swap(from, to);
  const int dx = std::abs(to.x - from.x);
  const int dy = to.y - from.y;
  const int step_x = from.x < to.x ? 1 : -1;
  // A thick line is three lines side by side, across its main direction.
  const bool mostly_horizontal = dx >= dy;
  const int half = style.thickness >= 3 ? 1 : 0;
  const int length = mostly_horizontal ? dx : dy;
  const int across = mostly_horizontal ? dy : dx;
  // A solid line along a row is a run of pixels, and each of a thick one's rows another.
  if (dy == 0 && style.pattern == 0xFFFF) {
    for (int y = from.y - half; y <= from.y + half; ++y) {
      horizontal_run(painter, from.x, to.x, y, colour);
    }
    return;
  }
  int error = 2 * across - length;
  Point p = from;
  for (int i = 0; i <= length; ++i) {
    if ((style.pattern >> (i & 15) & 1u) != 0) {
      for (int side = -half; side <= half; ++side) {
        plot(painter, p.x + (mostly_horizontal ? 0 : side), p.y + (mostly_horizontal ? side : 0),
             colour);
      }
    }
    if (error >= 0) {
      if (mostly_horizontal) {
        ++p.y;
      } else {
        p.x += step_x;
      }
      error -= 2 * length;
    }
    error += 2 * across;
    if (mostly_horizontal) {
      p.x += step_x;
    } else {
      ++p.y;
    }
  }
}

// The pixels the steps above give a piece of a line that reaches at most a pixel each way: its
// ends, the upper one taking the pattern's first bit. Most of a curve's pieces are such.
void plot_short_piece(Painter& painter, Point from, Point to, const LineStyle& style, int colour) {
  const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
  const int side_x = dx >= dy ? 0 : 1, side_y = 1 - side_x;
  const int half = style.thickness >= 3 ? 1 : 0;
  const auto plot_across = [&](Point p) {
    for (int side = -half; side <= half; ++side) {
      plot(painter, p.x + side * side_x, p.y + side * side_y, colour);
    }
  };
  const unsigned down = from.y > to.y ? 1u : 0u;
  if ((style.pattern >> down & 1u) != 0) plot_across(from);
  if ((style.pattern >> (1u - down) & 1u) != 0 && (dx | dy) != 0) plot_across(to);
}

// What a cut line's pixels are clipped to: from twice the viewport's corner to its own right and
// bottom edges.
Painter past_the_cut(const Painter& painter) {
  const Rect& v = painter.viewport;
  return {painter.canvas, {2 * v.x0, 2 * v.y0, v.x1, v.y1}};
}

// Both terminals cut a straight line before drawing it where it crosses twice the viewport's
// corner: of a viewport from (100, 50), a line is cut where it crosses x 200 or y 100, the
// crossings rounded toward `from`, and drawn from there, its pixels clipped to the viewport's
// own right and bottom edges. Curves are clipped by the pixel alone.
void draw_clipped_line(Painter& painter, Point from, Point to, const LineStyle& style, int colour) {
  const Rect& v = painter.viewport;
  Painter clipped = past_the_cut(painter);
  // A thick line's centre may lie just outside, its side inside.
  const int half = style.thickness >= 3 ? 1 : 0;
  constexpr int kNoCut = std::numeric_limits<int>::max();
  if (!clip_line({2 * v.x0 - half, 2 * v.y0 - half, kNoCut, kNoCut}, from, to)) return;
  rasterise_line(clipped, from, to, style, colour);
}

}  // namespace

// A line's crossings round toward its upper end; a pie's sides' toward its centre.
void draw_line(Painter& painter, Point from, Point to, const LineStyle& style, int colour) {
  if (from.y > to.y) std::swap(from, to);
  draw_clipped_line(painter, from, to, style, colour);
}

void draw_polyline(Painter& painter, const std::vector<Point>& points, bool closed,
                   const LineStyle& style, int colour) {
  // A piece a pixel long each way, its ends inside the cut, is not cut: its pixels are plotted
  // through the cut's viewport straight away.
  const Rect& v = painter.viewport;
  Painter clipped = past_the_cut(painter);
  const int half = style.thickness >= 3 ? 1 : 0;
  const int cut_x = 2 * v.x0 - half, cut_y = 2 * v.y0 - half;
  // A pixel plotted twice is as plotted once, and a solid piece's pixels are its ends with
  // their sides: a piece plots again neither the end the piece before it plotted, nor its sides
  // where they lie the same way.
  const bool plotted_is_enough = (style.pattern & 3u) == 3u;
  unsigned sides_done = 0;  // at the piece's first end: 1 up and down, 2 left and right
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point from = points[i - 1], to = points[i];
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    const bool short_piece =
        std::max(dx, dy) <= 1 && std::min(from.x, to.x) >= cut_x && std::min(from.y, to.y) >= cut_y;
    if (!short_piece) {
      draw_line(painter, from, to, style, colour);
      sides_done = 0;
    } else if (!plotted_is_enough) {
      plot_short_piece(clipped, from, to, style, colour);
    } else {
      const unsigned sides = half == 0 || dx >= dy ? 1u : 2u;
      const int side_x = sides == 2u ? half : 0, side_y = sides == 1u ? half : 0;
      const auto plot_across = [&](Point p) {
        // Well inside the viewport, the pixels are set without a check each.
        const Rect& c = clipped.viewport;
        if (p.x - half >= c.x0 && p.x + half <= c.x1 && p.y - half >= c.y0 &&
            p.y + half <= c.y1) {
          std::uint8_t* pixel =
              &clipped.canvas.pixels[static_cast<std::size_t>(p.y * kScreenWidth + p.x)];
          const std::ptrdiff_t side = side_x + side_y * kScreenWidth;
          const auto value = static_cast<std::uint8_t>(colour & 15);
          pixel[0] = value;
          pixel[-side] = value;
          pixel[side] = value;
          return;
        }
        plot(clipped, p.x, p.y, colour);
        if (half != 0) {
          plot(clipped, p.x - side_x, p.y - side_y, colour);
          plot(clipped, p.x + side_x, p.y + side_y, colour);
        }
      };
      if ((sides_done & sides) == 0) plot_across(from);
      plot_across(to);
      sides_done = (dx | dy) == 0 ? sides_done | sides : sides;
    }
  }
  if (closed && points.size() > 2) draw_line(painter, points.back(), points.front(), style, colour);
}

void fill_rectangle(Painter& painter, Rect rect, const FillStyle& fill) {
  if (rect.x0 > rect.x1) std::swap(rect.x0, rect.x1);
  if (rect.y0 > rect.y1) std::swap(rect.y0, rect.y1);
  const int top = std::max(rect.y0, painter.viewport.y0 - 1);
  const int bottom = std::min(rect.y1, painter.viewport.y1 + 1);
  for (int y = top; y <= bottom; ++y)
    pattern_run(painter, rect.x0, rect.x1, y, fill.pattern, fill.colour);
}

void fill_polygon(Painter& painter, const std::vector<Point>& points, const FillStyle& fill) {
  if (points.size() < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, painter.viewport.y0 - 1);
  bottom = std::min(bottom, painter.viewport.y1 + 1);
  // Where each edge crosses the row, as a fraction; a run takes the pixels whose centres lie
  // between two crossings.
  struct Crossing {
    long long numerator, denominator;  // the denominator above 0
  };
  const auto floor_of = [](long long n, long long d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
  };
  std::vector<Crossing> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
        long long d = b.y - a.y;
        long long n =
            static_cast<long long>(a.x) * d + static_cast<long long>(y - a.y) * (b.x - a.x);
        if (d < 0) {
          n = -n;
          d = -d;
        }
        crossings.push_back({n, d});
      }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) {
      return p.numerator * q.denominator < q.numerator * p.denominator;
    });
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const long long left = -floor_of(-crossings[i].numerator, crossings[i].denominator);
      const long long right = floor_of(crossings[i + 1].numerator, crossings[i + 1].denominator);
      if (left > right) continue;
      pattern_run(painter, static_cast<int>(left), static_cast<int>(right), y, fill.pattern,
                  fill.colour);
    }
  }
}

int circle_y_radius(int radius) {
  return static_cast<int>(static_cast<long long>(radius) * 7750 / 10000);
}

namespace {

// One quarter of an ellipse, from its top (0, b) to its right end (a, 0), y pointing down from
// the centre, as the terminals step it: across while the curve is flatter than 45 degrees, then
// down, each step taking whichever of its two pixels lies nearer the curve by the ellipse's own
// equation (b^2 x^2 + a^2 y^2 - a^2 b^2 nearer zero; a tie keeps the row or column). A radius of
// 0 is drawn as 1.
std::vector<Point> stepped_quarter(int a, int b) {
  a = std::max(a, 1);
  b = std::max(b, 1);
  const long long a2 = static_cast<long long>(a) * a;
  const long long b2 = static_cast<long long>(b) * b;
  const auto miss = [&](long long x, long long y) {
    return std::llabs(b2 * x * x + a2 * y * y - a2 * b2);
  };
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(a) + static_cast<std::size_t>(b) + 1);
  int x = 0, y = b;
  points.push_back({x, y});
  while (b2 * x < a2 * y) {
    ++x;
    if (miss(x, y - 1) < miss(x, y)) --y;
    points.push_back({x, y});
  }
  while (y > 0) {
    --y;
    if (miss(x + 1, y) < miss(x, y)) ++x;
    points.push_back({x, y});
  }
  return points;
}

// The quarters of the last two ellipses asked for are kept, the last first: a pie's fill and
// outline, and ellipses of two sizes in turn, such as circles beside ovals, work each out once.
const std::vector<Point>& quarter_ellipse(int a, int b) {
  struct Kept {
    bool used = false;
    int a = 0, b = 0;
    std::vector<Point> points;
  };
  thread_local std::array<Kept, 2> kept;
  const auto is = [a, b](const Kept& k) { return k.used && k.a == a && k.b == b; };
  if (!is(kept[0])) {
    if (!is(kept[1])) kept[1] = {true, a, b, stepped_quarter(a, b)};
    std::swap(kept[0], kept[1]);
  }
  return kept[0].points;
}

// For each row from the centre out, how far the ellipse's inside reaches on either side of
// the centre, short of its outline; -1 where the outline leaves no inside.
std::vector<int> inner_half_widths(int x_radius, int y_radius) {
  const std::vector<Point>& quarter = quarter_ellipse(x_radius, y_radius);
  std::vector<int> inner(quarter.empty() ? 0 : static_cast<std::size_t>(quarter.front().y) + 1,
                         x_radius);
  for (const Point& p : quarter) {
    int& x = inner[static_cast<std::size_t>(p.y)];
    x = std::min(x, p.x - 1);
  }
  return inner;
}

// The degrees from start to end, counter-clockwise; an end before the start goes round.
int sweep_of(int start, int end) {
  const int sweep = end - start;
  return sweep < 0 ? sweep % 360 + 360 : sweep;
}

}  // namespace

namespace {

// The largest k >= 0 for which the pixel k to the right of a thick ring's centre lies inside
// the ellipse of doubled half-axes (a2, b2) in the row at doubled height v, or only strictly
// inside; -1 for none. Doubled, every number is whole.
int ring_reach(long long v, long long a2, long long b2, bool strictly) {
  if (a2 <= 0 || b2 <= 0) return -1;
  const long long limit = a2 * a2 * b2 * b2 - v * v * a2 * a2;
  const auto inside = [&](long long k) {
    const long long u = 2 * k;
    return strictly ? u * u * b2 * b2 < limit : u * u * b2 * b2 <= limit;
  };
  if (!inside(0)) return -1;
  long long k = static_cast<long long>(
      (std::sqrt(static_cast<double>(limit)) / static_cast<double>(b2) - 1) / 2);
  while (k > 0 && !inside(k)) --k;
  while (inside(k + 1)) ++k;
  return static_cast<int>(k);
}

// A pie's ring three pixels thick has no thin spots: the terminals take every pixel between the
// ellipses whose half-axes are 1.5 longer and 1.5 shorter than the pie's, on its centre.
void draw_thick_pie_ring(Painter& painter, Point centre, int start, int sweep, int x_radius,
                         int y_radius, int colour) {
  const double a = std::max(1, x_radius), b = std::max(1, y_radius);
  const long long outer_a = 2LL * x_radius + 3, outer_b = 2LL * y_radius + 3;
  const long long inner_a = 2LL * x_radius - 3, inner_b = 2LL * y_radius - 3;
  const auto on_arc = [&](int x, int y) {
    if (sweep >= 360) return true;
    double degrees =
        std::atan2(-(y - centre.y) / b, (x - centre.x) / a) * 180.0 / std::numbers::pi - start;
    while (degrees < 0) degrees += 360.0;
    return degrees <= sweep;
  };
  const auto run = [&](int x0, int x1, int y) {
    x0 = std::max(x0, painter.viewport.x0 - 1);
    x1 = std::min(x1, painter.viewport.x1 + 1);
    if (sweep >= 360) {
      if (x0 <= x1) horizontal_run(painter, x0, x1, y, colour);
      return;
    }
    for (int x = x0; x <= x1; ++x) {
      if (on_arc(x, y)) plot(painter, x, y, colour);
    }
  };
  const int top = std::max(centre.y - y_radius - 2, painter.viewport.y0 - 1);
  const int bottom = std::min(centre.y + y_radius + 2, painter.viewport.y1 + 1);
  for (int y = top; y <= bottom; ++y) {
    const long long v = 2LL * (y - centre.y);
    const int outer = ring_reach(v, outer_a, outer_b, false);
    if (outer < 0) continue;
    const int inner = ring_reach(v, inner_a, inner_b, true);
    if (inner < 0) {
      run(centre.x - outer, centre.x + outer, y);
      continue;
    }
    run(centre.x - outer, centre.x - 1 - inner, y);
    run(centre.x + inner + 1, centre.x + outer, y);
  }
}

// A thick arc is thick lines through the points of the ellipse at each whole degree from its
// start to its end, each point's offsets from the centre rounded down, x right and y up, as the
// terminals draw it: the ring has no thin spot, and it is cut at twice the viewport's corner as
// a line is.
void draw_thick_arc(Painter& painter, Point centre, int start, int sweep, int x_radius,
                    int y_radius, int colour) {
  const LineStyle thick{0xFFFF, 3};
  const auto point = [&](int degrees) {
    const double angle = degrees * (std::numbers::pi / 180.0);
    return Point{centre.x + static_cast<int>(std::floor(x_radius * std::cos(angle))),
                 centre.y - static_cast<int>(std::floor(y_radius * std::sin(angle)))};
  };
  const Rect& v = painter.viewport;
  Point from = point(start);
  for (int degrees = start + 1; degrees <= start + sweep; ++degrees) {
    const Point to = point(degrees);
    // Only the pieces near the viewport are drawn: a huge circle costs its 360 points.
    const Rect box{std::min(from.x, to.x) - 1, std::min(from.y, to.y) - 1,
                   std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
    if (box.x1 >= v.x0 && box.x0 <= v.x1 && box.y1 >= v.y0 && box.y0 <= v.y1) {
      draw_line(painter, from, to, thick, colour);
    }
    from = to;
  }
}

}  // namespace

void draw_ellipse_arc(Painter& painter, Point centre, int start, int end, int x_radius,
                      int y_radius, int thickness, int colour) {
  int sweep = sweep_of(start, end);
  sweep = std::min(sweep, 360);
  start %= 360;
  if (start < 0) start += 360;
  const double a = std::max(1, x_radius), b = std::max(1, y_radius);
  if (sweep > 0 && thickness >= 3) {
    draw_thick_arc(painter, centre, start, sweep, x_radius, y_radius, colour);
    return;
  }
  if (sweep == 0) {
    const double angle = start * std::numbers::pi / 180.0;
    plot(painter, centre.x + static_cast<int>(std::lround(a * std::cos(angle))),
         centre.y - static_cast<int>(std::lround(b * std::sin(angle))), colour);
    return;
  }
  // Only pixels near the viewport are looked at: a huge ellipse costs its quarter's steps.
  const Rect v = painter.viewport;
  const std::vector<Point>& quarter = quarter_ellipse(x_radius, y_radius);
  const int reach_x = std::max(centre.x - v.x0, v.x1 - centre.x);
  const int reach_y = std::max(centre.y - v.y0, v.y1 - centre.y);
  for (const Point& p : quarter) {
    if (p.x > reach_x || p.y > reach_y) continue;
    for (const int sx : {1, -1}) {
      if (sx < 0 && p.x == 0) continue;  // the pixels on the axes once
      for (const int sy : {1, -1}) {
        if (sy < 0 && p.y == 0) continue;
        const int x = centre.x + sx * p.x, y = centre.y + sy * p.y;
        if (x < v.x0 || x > v.x1 || y < v.y0 || y > v.y1) continue;
        if (sweep < 360) {
          // Each pixel's angle is taken on the ellipse as if it were a circle.
          double degrees =
              std::atan2(-sy * p.y / b, sx * p.x / a) * 180.0 / std::numbers::pi - start;
          while (degrees < 0) degrees += 360.0;
          if (degrees > sweep) continue;
        }
        plot(painter, x, y, colour);
      }
    }
  }
}

namespace {

// SyncTERM clips the fill of an oval or a pie to the viewport's right and bottom edges alone:
// one about a point near the viewport's left or top edge is filled out past it, to the
// screen's edge, its outline clipped as ever.
Rect fill_reach(const Rect& viewport) { return {0, 0, viewport.x1, viewport.y1}; }

}  // namespace

void fill_ellipse(Painter& drawing, Point centre, int x_radius, int y_radius,
                  const FillStyle& fill) {
  Painter painter{drawing.canvas, fill_reach(drawing.viewport)};
  // Each row between the outline's pixels, the outline itself left for the border; outside
  // the viewport, where no outline is drawn, SyncTERM's fill covers the outline's pixels too.
  const std::vector<int> inner = inner_half_widths(x_radius, y_radius);
  std::vector<int> outer(inner.size(), -1);
  for (const Point& p : quarter_ellipse(x_radius, y_radius)) {
    int& x = outer[static_cast<std::size_t>(p.y)];
    x = std::max(x, p.x);
  }
  const Rect& reach = painter.viewport;
  const Rect& v = drawing.viewport;
  const auto run = [&](int x0, int x1, int y) {
    if (x0 <= x1) pattern_run(painter, x0, x1, y, fill.pattern, fill.colour);
  };
  const auto fill_row = [&](int y, std::size_t dy) {
    if (y < reach.y0 || y > reach.y1) return;
    const int half = inner[dy], edge = outer[dy];
    if (y < v.y0) {
      run(centre.x - edge, centre.x + edge, y);
      return;
    }
    if (half >= 0) run(centre.x - half, centre.x + half, y);
    run(centre.x - edge, std::min(centre.x - half - 1, v.x0 - 1), y);
    run(centre.x + half + 1, std::min(centre.x + edge, v.x0 - 1), y);
  };
  for (std::size_t dy = 0; dy < inner.size(); ++dy) {
    const int y = static_cast<int>(dy);
    fill_row(centre.y - y, dy);
    if (y != 0) fill_row(centre.y + y, dy);
  }
}

namespace {

// The interval of x where c * y - s * x >= 0 for the given y, as [low, high].
void half_line(double c, double s, double y, double& low, double& high) {
  constexpr double kInfinite = 1e9;
  low = -kInfinite;
  high = kInfinite;
  if (std::abs(s) < 1e-12) {
    if (c * y < 0) low = kInfinite;  // none
  } else if (s > 0) {
    high = c * y / s;
  } else {
    low = c * y / s;
  }
}

// Where a pie's side meets the ellipse at the given angle, from its centre: the ellipse's point
// rounded down, across and up alike (in pixels that grow downwards, its row rounded toward
// the screen's bottom), as the terminals end it. A point a hair below a whole pixel is that
// pixel.
Point pie_side_end(int degrees, int x_radius, int y_radius) {
  const double angle = degrees * std::numbers::pi / 180.0;
  constexpr double kHair = 1e-9;
  return {static_cast<int>(std::floor(std::max(1, x_radius) * std::cos(angle) + kHair)),
          -static_cast<int>(std::floor(std::max(1, y_radius) * std::sin(angle) + kHair))};
}

}  // namespace

void fill_sector(Painter& drawing, Point centre, int start, int end, int x_radius, int y_radius,
                 const FillStyle& fill) {
  const int sweep = sweep_of(start, end);
  if (sweep == 0) return;
  if (sweep >= 360) {
    fill_ellipse(drawing, centre, x_radius, y_radius, fill);
    return;
  }
  Painter painter{drawing.canvas, fill_reach(drawing.viewport)};
  const std::vector<int> inner = inner_half_widths(x_radius, y_radius);
  const double a = std::max(1, x_radius), b = std::max(1, y_radius);
  const double from = start * std::numbers::pi / 180.0,
               to = (start + sweep) * std::numbers::pi / 180.0;
  const double cos_from = std::cos(from), sin_from = std::sin(from);
  const double cos_to = std::cos(to), sin_to = std::sin(to);
  const Rect& v = painter.viewport;
  const int rows = static_cast<int>(inner.size()) - 1;
  for (int dy = -rows; dy <= rows; ++dy) {
    const int y = centre.y + dy;
    const int half = inner[static_cast<std::size_t>(std::abs(dy))];
    if (y < v.y0 || y > v.y1 || half < 0) continue;
    // On the ellipse as if it were a circle, a point lies in the sector when it is on the
    // inner side of both edges, or for a sweep past half a turn, of either.
    const double up = -dy / b;
    double low1, high1, low2, high2;
    half_line(cos_from, sin_from, up, low1, high1);  // counter-clockwise of the start
    half_line(-cos_to, -sin_to, up, low2, high2);    // clockwise of the end
    const auto run = [&](double low, double high) {
      const double limit = half + 1.0;
      const int x0 = static_cast<int>(std::ceil(std::clamp(low * a - 1e-9, -limit, limit)));
      const int x1 = static_cast<int>(std::floor(std::clamp(high * a + 1e-9, -limit, limit)));
      if (std::max(x0, -half) <= std::min(x1, half)) {
        pattern_run(painter, centre.x + std::max(x0, -half), centre.x + std::min(x1, half), y,
                    fill.pattern, fill.colour);
      }
    };
    if (sweep <= 180) {
      run(std::max(low1, low2), std::min(high1, high2));
    } else if (std::max(low1, low2) <= std::min(high1, high2)) {
      run(std::min(low1, low2), std::max(high1, high2));  // the two overlap: one run
    } else {
      run(low1, high1);
      run(low2, high2);
    }
  }
}

void draw_pie(Painter& painter, Point centre, int start, int end, int x_radius, int y_radius,
              const LineStyle& line, int colour, const FillStyle& fill) {
  fill_sector(painter, centre, start, end, x_radius, y_radius, fill);
  const int sweep = std::min(sweep_of(start, end), 360);
  if (sweep > 0 && line.thickness >= 3) {
    draw_thick_pie_ring(painter, centre, (start % 360 + 360) % 360, sweep, x_radius, y_radius,
                        colour);
  } else {
    draw_ellipse_arc(painter, centre, start, end, x_radius, y_radius, line.thickness, colour);
  }
  draw_pie_sides(painter, centre, start, end, x_radius, y_radius, line, colour);
}

void draw_pie_sides(Painter& painter, Point centre, int start, int end, int x_radius,
                    int y_radius, const LineStyle& line, int colour) {
  for (const int angle : {start, end}) {
    const Point p = pie_side_end(angle, x_radius, y_radius);
    draw_clipped_line(painter, centre, {centre.x + p.x, centre.y + p.y}, line, colour);
  }
}

namespace {

// v * v * v rounded once, as a power is, without a power's cost.
[[gnu::always_inline]] inline double cube(double v) {
  const double square = v * v;
  const double error = std::fma(v, v, -square);
  return std::fma(square, v, error * v);
}

// The curve's parameter steps by 1 / segments from 0 for as long as it is below 1, adding up
// its rounding on the way.
[[gnu::always_inline]] inline void work_out_weights(int segments,
                                                    std::vector<std::array<double, 4>>& weights) {
  const double step = 1.0 / segments;
  weights.clear();
  for (double t = 0; t < 1.0; t += step) {
    const double u = 1.0 - t;
    weights.push_back({cube(u), 3 * u * u * t, 3 * u * t * t, cube(t)});
  }
}

#if defined(__x86_64__)
// The same, where the processor fuses a multiply and an add itself: the C library's fused
// multiply-add is a call, four of them a step, and a curve whose count is not the last one's
// took twice as long.
[[gnu::target("fma")]] void work_out_weights_fused(int segments,
                                                   std::vector<std::array<double, 4>>& weights) {
  work_out_weights(segments, weights);
}
#endif

// The weights of each step hang on the number of segments alone: those of the last two counts
// are kept, the last first, so that curves of one count, or of two in turn, work them out once.
const std::vector<std::array<double, 4>>& bezier_weights(int segments) {
  struct Kept {
    int segments = 0;
    std::vector<std::array<double, 4>> weights;
  };
  thread_local std::array<Kept, 2> kept;
  if (kept[0].segments != segments) {
    std::swap(kept[0], kept[1]);
    if (kept[0].segments != segments) {
#if defined(__x86_64__)
      static const bool fused = __builtin_cpu_supports("fma");
      if (fused) {
        work_out_weights_fused(segments, kept[0].weights);
      } else {
        work_out_weights(segments, kept[0].weights);
      }
#else
      work_out_weights(segments, kept[0].weights);
#endif
      kept[0].segments = segments;
    }
  }
  return kept[0].weights;
}

}  // namespace

// The last control point ends the curve.
std::vector<Point> bezier_points(const Point (&control)[4], int segments) {
  const std::vector<std::array<double, 4>>& weights = bezier_weights(std::max(1, segments));
  std::vector<Point> points;
  points.reserve(weights.size() + 1);
  for (const std::array<double, 4>& w : weights) {
    double x = 0, y = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      x += w[k] * control[k].x;
      y += w[k] * control[k].y;
    }
    points.push_back({static_cast<int>(x), static_cast<int>(y)});
  }
  points.push_back(control[3]);
  return points;
}

namespace {

// A run of a row still to fill, and the run of the row it was found from.
struct FillSeed {
  int left, right, y, direction, parent_left, parent_right;
};

struct FillRun {
  int y, left, right;
};

// Which runs a fill has taken, by their left pixel: a stamp per pixel that is new for every
// fill, so that no fill has to clear a screen's worth of marks.
struct FillMarks {
  std::vector<std::uint32_t> stamps = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight, 0);
  std::uint32_t current = 0;
};

struct Fill {
  const std::uint8_t* pixels;
  Rect viewport;
  std::uint8_t border;
  bool turns_back;
  // A fill of two colours (a pattern's set bits in a colour other than 0) keeps one run fewer,
  // and where its list is full it drops only the run that found it so: the runs waiting are
  // kept and a new list begins above them.
  bool two_colours;
  FillMarks& marks;
  std::vector<FillSeed> pending;
  std::vector<FillRun> runs;
  std::size_t list_start = 0;  // where the list that takes new runs begins in pending
  bool stopped_short = false;
};

std::size_t pixel_index(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

// The last pixel of the run that goes right from x, up to the border or the viewport's edge.
int run_right(const Fill& f, const std::uint8_t* row, int x) {
  const std::uint8_t* hit =
      find_byte(row + x, static_cast<std::size_t>(f.viewport.x1 - x + 1), f.border);
  return hit != nullptr ? static_cast<int>(hit - row) - 1 : f.viewport.x1;
}

bool taken(const Fill& f, int x, int y) {
  return f.marks.stamps[pixel_index(x, y)] == f.marks.current;
}

// A seed for each run not yet taken in row y that meets columns from..to. The viewport's edge
// columns never carry a fill up or down.
void seed_row(Fill& f, int y, int from, int to, int direction, int parent_left, int parent_right) {
  if (y < f.viewport.y0 || y > f.viewport.y1) return;
  from = std::max(from, f.viewport.x0 + 1);
  to = std::min(to, f.viewport.x1 - 1);
  const std::uint8_t* row = f.pixels + pixel_index(0, y);
  int x = from;
  while (x <= to && row[x] == f.border) ++x;
  if (x > to) return;
  // The first run's own left end: past the last border pixel before it.
  const std::uint8_t* border_before =
      find_last_byte(row + f.viewport.x0, static_cast<std::size_t>(x - f.viewport.x0), f.border);
  x = border_before != nullptr ? static_cast<int>(border_before - row) + 1 : f.viewport.x0;
  while (x <= to) {
    const int right = run_right(f, row, x);
    if (!taken(f, x, y)) {
      if (f.pending.size() - f.list_start < kFillListSize - (f.two_colours ? 1 : 0)) {
        f.pending.push_back({x, right, y, direction, parent_left, parent_right});
      } else {
        f.stopped_short = true;
        if (f.two_colours) f.list_start = f.pending.size();
      }
    }
    x = right + 2;
    while (x <= to && row[x] == f.border) ++x;
  }
}

void take_run(Fill& f, const FillSeed& run) {
  const int x = run.left, right = run.right, y = run.y, direction = run.direction;
  f.marks.stamps[pixel_index(x, y)] = f.marks.current;
  f.runs.push_back({y, x, right});
  seed_row(f, y + direction, x, right, direction, x, right);
  // Where the run reaches past the one it came from, the area may go back the other way.
  if (f.turns_back) {
    seed_row(f, y - direction, x, run.parent_left - 1, -direction, x, right);
    seed_row(f, y - direction, run.parent_right + 1, right, -direction, x, right);
  }
}

}  // namespace

bool flood_fill(Painter& painter, Point seed, int border, const FillStyle& fill) {
  const Rect v = painter.viewport;
  if (seed.x < v.x0 || seed.x > v.x1 || seed.y < v.y0 || seed.y > v.y1) return true;
  // The colours of the fill's own pixels.
  const bool set_bits = std::any_of(fill.pattern.begin(), fill.pattern.end(),
                                    [](std::uint8_t row) { return row != 0; });
  const bool clear_bits = std::any_of(fill.pattern.begin(), fill.pattern.end(),
                                      [](std::uint8_t row) { return row != 0xFF; });
  const auto fill_colours = static_cast<std::uint16_t>((set_bits ? 1u << (fill.colour & 15) : 0u) |
                                                       (clear_bits ? 1u : 0u));
  if (painter.colours_held != 0 && (unsigned{painter.colours_held} >> (border & 15) & 1u) == 0) {
    // No pixel of the border's colour: the whole viewport is one area, found without a search;
    // a viewport under three pixels wide has no column inside its edges to carry the fill past
    // the seed's row.
    const bool one_row = v.x1 - v.x0 < 2;
    for (int y = one_row ? seed.y : v.y0; y <= (one_row ? seed.y : v.y1); ++y) {
      pattern_run(painter, v.x0, v.x1, y, fill.pattern, fill.colour);
    }
    painter.colours_held = one_row ? 0 : fill_colours;
    return true;
  }
  thread_local FillMarks marks;
  if (++marks.current == 0) {
    std::fill(marks.stamps.begin(), marks.stamps.end(), 0);
    marks.current = 1;
  }
  // The area is found on the picture as it was before the fill, and painted afterwards.
  Fill f{painter.canvas.pixels.data(),
         v,
         static_cast<std::uint8_t>(border & 15),
         (fill.colour & 15) != 0,
         set_bits && clear_bits && (fill.colour & 15) != 0,
         marks,
         {},
         {}};
  const std::uint8_t* row = f.pixels + pixel_index(0, seed.y);
  if (row[seed.x] == f.border) return true;
  int left = seed.x;
  while (left > v.x0 && row[left - 1] != f.border) --left;
  f.pending.reserve(kFillListSize);
  const int right = run_right(f, row, left);
  f.marks.stamps[pixel_index(left, seed.y)] = f.marks.current;
  f.runs.push_back({seed.y, left, right});
  seed_row(f, seed.y - 1, left, right, -1, left, right);
  seed_row(f, seed.y + 1, left, right, 1, left, right);
  while (!f.pending.empty()) {
    const FillSeed next = f.pending.back();
    f.pending.pop_back();
    f.list_start = std::min(f.list_start, f.pending.size());
    if (!taken(f, next.left, next.y)) take_run(f, next);
  }
  bool whole_rows = true;
  for (const FillRun& run : f.runs) {
    pattern_run(painter, run.left, run.right, run.y, fill.pattern, fill.colour);
    whole_rows = whole_rows && run.left == v.x0 && run.right == v.x1;
  }
  // An area of every row of the viewport, each whole, is the viewport.
  const bool whole = whole_rows && f.runs.size() == static_cast<std::size_t>(v.y1 - v.y0 + 1);
  painter.colours_held = whole ? fill_colours : 0;
  return !f.stopped_short;
}

}  // namespace quorval::view
