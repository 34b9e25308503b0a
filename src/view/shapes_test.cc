// The primitives pixel for pixel: each case is a small drawing whose pixels a caller's terminal
// sets, found by drawing the same thing there.
#include "view/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorval::view {
namespace {

struct Sheet {
  Canvas canvas;
  Painter painter{canvas};
};

std::set<std::pair<int, int>> lit(const Canvas& canvas) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixel_at(canvas, x, y) != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

// One row of pixels as "#" and ".", from x0 to x1.
std::string row(const Canvas& canvas, int y, int x0, int x1) {
  std::string text;
  for (int x = x0; x <= x1; ++x) text += pixel_at(canvas, x, y) != 0 ? '#' : '.';
  return text;
}

TEST(Lines, ALineAndItsReverseAreTheSamePixelsAndATieStepsSideways) {
  // Each line passes exactly half way between two pixels at the given row or column.
  const struct {
    Point from, to;
    Point tie;  // the pixel drawn at the tie
  } cases[] = {
      {{616, 49}, {539, 129}, {577, 89}},   // steep, leftwards
      {{341, 194}, {378, 324}, {360, 259}}, // steep, rightwards
      {{525, 50}, {243, 167}, {290, 148}},  // flat, leftwards
      {{206, 154}, {308, 22}, {214, 143}},  // steep, drawn upwards
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
    auto forward = std::make_unique<Sheet>();
    auto backward = std::make_unique<Sheet>();
    draw_line(forward->painter, c.from, c.to, LineStyle{}, 15);
    draw_line(backward->painter, c.to, c.from, LineStyle{}, 15);
    const auto pixels = lit(forward->canvas);
    EXPECT_EQ(pixels, lit(backward->canvas));
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(std::max(std::abs(c.to.x - c.from.x),
                                                               std::abs(c.to.y - c.from.y)) +
                                                      1));
    EXPECT_TRUE(pixels.count({c.tie.x, c.tie.y})) << c.tie.x << "," << c.tie.y;
  }
}

TEST(Lines, PatternsRunFromTheUpperEndLowBitFirstAndThickLinesAreThreeAcross) {
  const struct {
    int style;
    int thickness;
    Point from, to;
    std::vector<std::string> rows;  // from the line's top row - thickness / 2, x 10 to 29
  } cases[] = {
      {1, 1, {10, 5}, {29, 5}, {"..##..##..##..##..##"}},
      {2, 1, {10, 5}, {29, 5}, {"...####...######...#"}},
      {3, 1, {10, 5}, {29, 5}, {"...#####...#####...#"}},
      {4, 1, {10, 5}, {29, 5}, {"#....#.###..#####..."}},
      {3, 1, {29, 5}, {10, 5}, {"#...#####...#####..."}},  // from its own start
      {0, 3, {10, 5}, {29, 5}, {"####################", "####################",
                                "####################"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + " from " + std::to_string(c.from.x));
    auto sheet = std::make_unique<Sheet>();
    draw_line(sheet->painter, c.from, c.to, {line_pattern(c.style, 0xF3A1), c.thickness}, 15);
    const int top = c.from.y - c.thickness / 2;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(row(sheet->canvas, top + static_cast<int>(i), 10, 29), c.rows[i]);
    }
    EXPECT_EQ(lit(sheet->canvas).size(),
              static_cast<std::size_t>(std::count(c.rows[0].begin(), c.rows[0].end(), '#')) *
                  c.rows.size());
  }
  // A steep dotted line counts its pattern from its top, whichever end it was given from.
  auto up = std::make_unique<Sheet>();
  draw_line(up->painter, {50, 160}, {50, 142}, {line_pattern(1, 0), 1}, 15);
  EXPECT_EQ(pixel_at(up->canvas, 50, 142), 0);
  EXPECT_EQ(pixel_at(up->canvas, 50, 144), 15);
  EXPECT_EQ(pixel_at(up->canvas, 50, 160), 15);
}

TEST(Ellipses, CirclesAreSquashedToTheScreensAspect) {
  const struct {
    int radius, height;  // half the circle's height in pixels
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {12, 9}, {30, 23}, {80, 62}, {1295, 1003}};
  for (const auto& c : cases) {
    SCOPED_TRACE("radius " + std::to_string(c.radius));
    const std::vector<Point> ring =
        arc_pixels({0, 0}, 0, 360, c.radius, circle_y_radius(c.radius));
    int top = 0, bottom = 0, left = 0, right = 0;
    for (const Point& p : ring) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    EXPECT_EQ(-top, c.height);
    EXPECT_EQ(bottom, c.height);
    EXPECT_EQ(right, std::max(c.radius, 1));
    EXPECT_EQ(-left, std::max(c.radius, 1));
  }
}

TEST(Ellipses, OutlinesFillsAndArcs) {
  auto sheet = std::make_unique<Sheet>();
  draw_arc(sheet->painter, arc_pixels({20, 20}, 0, 360, 3, 2), 1, 15);
  draw_arc(sheet->painter, arc_pixels({40, 20}, 0, 360, 2, 3), 1, 15);
  fill_ellipse(sheet->painter, {60, 20}, 5, 3, {fill_pattern(1), 2});
  EXPECT_EQ(row(sheet->canvas, 18, 17, 23), "..###..");
  EXPECT_EQ(row(sheet->canvas, 19, 17, 23), ".#...#.");
  EXPECT_EQ(row(sheet->canvas, 20, 17, 23), "#.....#");
  EXPECT_EQ(row(sheet->canvas, 22, 17, 23), "..###..");
  EXPECT_EQ(row(sheet->canvas, 17, 38, 42), ".###.");
  EXPECT_EQ(row(sheet->canvas, 18, 38, 42), "#...#");
  EXPECT_EQ(row(sheet->canvas, 20, 38, 42), "#...#");
  EXPECT_EQ(row(sheet->canvas, 23, 38, 42), ".###.");
  // The fill leaves the outline's own pixels to the border that is drawn over it.
  EXPECT_EQ(row(sheet->canvas, 17, 54, 66), ".............");
  EXPECT_EQ(row(sheet->canvas, 18, 54, 66), "....#####....");
  EXPECT_EQ(row(sheet->canvas, 19, 54, 66), "..#########..");
  EXPECT_EQ(row(sheet->canvas, 20, 54, 66), "..#########..");
  EXPECT_EQ(row(sheet->canvas, 22, 54, 66), "....#####....");
  EXPECT_EQ(row(sheet->canvas, 23, 54, 66), ".............");
  // An arc runs counter-clockwise from its start angle, round past three o'clock if it must.
  const std::vector<Point> arc = arc_pixels({100, 100}, 300, 60, 20, 20);
  ASSERT_FALSE(arc.empty());
  EXPECT_GT(arc.front().y, 100);
  EXPECT_LT(arc.back().y, 100);
  EXPECT_TRUE(std::any_of(arc.begin(), arc.end(), [](const Point& p) {
    return p.x == 120 && p.y == 100;
  }));
  EXPECT_TRUE(std::none_of(arc.begin(), arc.end(), [](const Point& p) { return p.x < 100; }));
  EXPECT_EQ(arc_pixels({100, 100}, 45, 45, 20, 20).size(), 1u);
}

TEST(Curves, EachPointOfABezierCurveDropsItsFraction) {
  // The curve's midpoint is at (12.5, 7.5), its quarter points at (6.7, 5.6) and (18.3, 5.6).
  const Point control[4] = {{0, 0}, {10, 10}, {15, 10}, {25, 0}};
  const std::vector<Point> points = bezier_points(control, 4);
  ASSERT_EQ(points.size(), 5u);
  const int expected[5][2] = {{0, 0}, {6, 5}, {12, 7}, {18, 5}, {25, 0}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(points[i].x, expected[i][0]) << i;
    EXPECT_EQ(points[i].y, expected[i][1]) << i;
  }
}

}  // namespace
}  // namespace quorval::view
