#include "view/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace quorval::view {

namespace {

constexpr FillPattern kPatterns[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // 4 heavy slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // 5 heavy backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 light backslashes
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

void draw_line(Painter& painter, Point from, Point to, const LineStyle& style, int colour) {
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int step_x = from.x < to.x ? 1 : -1;
  const int step_y = from.y < to.y ? 1 : -1;
  // A thick line is three lines side by side, across its main direction.
  const bool mostly_horizontal = dx >= -dy;
  const int half = style.thickness >= 3 ? 1 : 0;
  int error = dx + dy;
  unsigned bit = 0;
  for (Point p = from;;) {
    if ((style.pattern & (0x8000u >> (bit++ & 15))) != 0) {
      for (int side = -half; side <= half; ++side) {
        plot(painter, p.x + (mostly_horizontal ? 0 : side), p.y + (mostly_horizontal ? side : 0),
             colour);
      }
    }
    if (p.x == to.x && p.y == to.y) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      p.y += step_y;
    }
  }
}

void draw_polyline(Painter& painter, const std::vector<Point>& points, bool closed,
                   const LineStyle& style, int colour) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    draw_line(painter, points[i - 1], points[i], style, colour);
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
  std::vector<int> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
        crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      pattern_run(painter, crossings[i], crossings[i + 1], y, fill.pattern, fill.colour);
    }
  }
}

std::vector<Point> arc_points(Point centre, int start, int end, int x_radius, int y_radius) {
  while (end < start) end += 360;
  end = std::min(end, start + 360);  // a longer sweep draws the same
  // Enough steps that neighbouring points touch: a little more than the arc is long.
  const int steps = std::max(8, (end - start) * (std::max(x_radius, y_radius) + 1) / 50);
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double angle =
        (start + (end - start) * static_cast<double>(i) / steps) * std::numbers::pi / 180.0;
    const Point p{centre.x + static_cast<int>(std::lround(x_radius * std::cos(angle))),
                  centre.y - static_cast<int>(std::lround(y_radius * std::sin(angle)))};
    if (points.empty() || p.x != points.back().x || p.y != points.back().y) points.push_back(p);
  }
  return points;
}

void fill_ellipse(Painter& painter, Point centre, int x_radius, int y_radius,
                  const FillStyle& fill) {
  if (y_radius == 0) {
    pattern_run(painter, centre.x - x_radius, centre.x + x_radius, centre.y, fill.pattern,
                fill.colour);
    return;
  }
  for (int dy = -y_radius; dy <= y_radius; ++dy) {
    const double share = 1.0 - static_cast<double>(dy * dy) / (y_radius * y_radius);
    const int half = static_cast<int>(std::lround(x_radius * std::sqrt(std::max(0.0, share))));
    pattern_run(painter, centre.x - half, centre.x + half, centre.y + dy, fill.pattern,
                fill.colour);
  }
}

std::vector<Point> bezier_points(const Point (&control)[4], int segments) {
  segments = std::max(1, segments);
  std::vector<Point> points;
  for (int i = 0; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double u = 1.0 - t;
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    double x = 0, y = 0;
    for (int k = 0; k < 4; ++k) {
      x += w[k] * control[k].x;
      y += w[k] * control[k].y;
    }
    points.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  }
  return points;
}

bool flood_fill(Painter& painter, Point seed, int border, const FillStyle& fill) {
  const Rect v = painter.viewport;
  if (seed.x < v.x0 || seed.x > v.x1 || seed.y < v.y0 || seed.y > v.y1) return true;
  const auto index = [](int x, int y) { return static_cast<std::size_t>(y * kScreenWidth + x); };
  const std::vector<std::uint8_t>& pixels = painter.canvas.pixels;
  std::vector<std::uint8_t> done(pixels.size(), 0);
  const auto open = [&](int x, int y) {
    return done[index(x, y)] == 0 && pixels[index(x, y)] != (border & 15);
  };
  bool closed = true;
  std::vector<Point> stack{seed};
  const int saved_mode = painter.write_mode;
  painter.write_mode = kCopy;
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    if (!open(p.x, p.y)) continue;
    int left = p.x, right = p.x;
    while (left > v.x0 && open(left - 1, p.y)) --left;
    while (right < v.x1 && open(right + 1, p.y)) ++right;
    if (left == v.x0 || right == v.x1 || p.y == v.y0 || p.y == v.y1) closed = false;
    std::fill(done.begin() + static_cast<std::ptrdiff_t>(index(left, p.y)),
              done.begin() + static_cast<std::ptrdiff_t>(index(right, p.y)) + 1, 1);
    pattern_run(painter, left, right, p.y, fill.pattern, fill.colour);
    for (const int y : {p.y - 1, p.y + 1}) {
      if (y < v.y0 || y > v.y1) continue;
      // One seed for each run of open pixels along the row.
      bool in_run = false;
      for (int x = left; x <= right; ++x) {
        const bool here = open(x, y);
        if (here && !in_run) stack.push_back({x, y});
        in_run = here;
      }
    }
  }
  painter.write_mode = saved_mode;
  return closed;
}

}  // namespace quorval::view
