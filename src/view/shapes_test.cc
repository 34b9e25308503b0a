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
      {{616, 49}, {539, 129}, {577, 89}},    // steep, leftwards
      {{341, 194}, {378, 324}, {360, 259}},  // steep, rightwards
      {{525, 50}, {243, 167}, {290, 148}},   // flat, leftwards
      {{206, 154}, {308, 22}, {214, 143}},   // steep, drawn upwards
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
    auto forward = std::make_unique<Sheet>();
    auto backward = std::make_unique<Sheet>();
    draw_line(forward->painter, c.from, c.to, LineStyle{}, 15);
    draw_line(backward->painter, c.to, c.from, LineStyle{}, 15);
    const auto pixels = lit(forward->canvas);
    EXPECT_EQ(pixels, lit(backward->canvas));
    EXPECT_EQ(pixels.size(),
              static_cast<std::size_t>(
                  std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y)) + 1));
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
      {0,
       3,
       {10, 5},
       {29, 5},
       {"####################", "####################", "####################"}},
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

TEST(Polygons, AFillTakesThePixelsWhoseCentresLieInside) {
  // Both slanted edges cross rows 1 and 3 half way between two pixels.
  auto sheet = std::make_unique<Sheet>();
  fill_polygon(sheet->painter, {{10, 0}, {0, 4}, {20, 4}}, {fill_pattern(1), 2});
  EXPECT_EQ(row(sheet->canvas, 0, 0, 20), "..........#..........");
  EXPECT_EQ(row(sheet->canvas, 1, 0, 20), "........#####........");
  EXPECT_EQ(row(sheet->canvas, 2, 0, 20), ".....###########.....");
  EXPECT_EQ(row(sheet->canvas, 3, 0, 20), "...###############...");
  EXPECT_EQ(row(sheet->canvas, 4, 0, 20), ".....................");
}

TEST(Ellipses, CirclesAreSquashedToTheScreensAspect) {
  const struct {
    int radius, height;  // half the circle's height in pixels
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {12, 9}, {30, 23}, {80, 62}, {220, 170}};
  for (const auto& c : cases) {
    SCOPED_TRACE("radius " + std::to_string(c.radius));
    auto sheet = std::make_unique<Sheet>();
    draw_ellipse_arc(sheet->painter, {320, 175}, 0, 360, c.radius, circle_y_radius(c.radius), 1,
                     15);
    int top = 0, bottom = 0, left = 0, right = 0;
    for (const auto& [x, y] : lit(sheet->canvas)) {
      top = std::min(top, y - 175);
      bottom = std::max(bottom, y - 175);
      left = std::min(left, x - 320);
      right = std::max(right, x - 320);
    }
    EXPECT_EQ(-top, c.height);
    EXPECT_EQ(bottom, c.height);
    EXPECT_EQ(right, std::max(c.radius, 1));
    EXPECT_EQ(-left, std::max(c.radius, 1));
  }
}

TEST(Ellipses, OutlinesFillsAndArcs) {
  auto sheet = std::make_unique<Sheet>();
  draw_ellipse_arc(sheet->painter, {20, 20}, 0, 360, 3, 2, 1, 15);
  draw_ellipse_arc(sheet->painter, {40, 20}, 0, 360, 2, 3, 1, 15);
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
  auto arc = std::make_unique<Sheet>();
  draw_ellipse_arc(arc->painter, {100, 100}, 300, 60, 20, 20, 1, 15);
  const auto pixels = lit(arc->canvas);
  EXPECT_TRUE(pixels.count({120, 100}));
  EXPECT_TRUE(pixels.count({110, 83}));   // at 60 degrees
  EXPECT_TRUE(pixels.count({110, 117}));  // at 300 degrees
  EXPECT_TRUE(
      std::none_of(pixels.begin(), pixels.end(), [](const auto& p) { return p.first < 109; }));
  auto dot = std::make_unique<Sheet>();
  draw_ellipse_arc(dot->painter, {100, 100}, 45, 45, 20, 20, 1, 15);
  EXPECT_EQ(lit(dot->canvas).size(), 1u);
}

// A thick circle is thick lines through its points at whole degrees, their offsets from the
// centre rounded down: the terminals' circle of radius 5 at (35, 80), a pixel standing above
// its top where the lines about 90 degrees meet.
TEST(Ellipses, AThickCircleIsTheTerminalsRing) {
  auto sheet = std::make_unique<Sheet>();
  draw_ellipse_arc(sheet->painter, {35, 80}, 0, 360, 5, circle_y_radius(5), 3, 15);
  const std::string rows[] = {
      "..............",  // 75
      ".......#......", "...########...", "..##########..", ".############.",
      ".###......###.", ".###......###.", ".############.", "..##########..",
      "...########...",  // 84
      "..............",
  };
  for (int i = 0; i < 11; ++i) EXPECT_EQ(row(sheet->canvas, 75 + i, 28, 41), rows[i]) << 75 + i;
  EXPECT_EQ(lit(sheet->canvas).size(), 73u);
}

// The terminals' ring of radius 20, drawn about (60, 40): both agree but for one pixel, which
// SyncTERM adds on the row 12 below the centre.
TEST(Ellipses, AThickCircleOfRadiusTwentyIsTheTerminalsRing) {
  auto sheet = std::make_unique<Sheet>();
  draw_ellipse_arc(sheet->painter, {60, 40}, 0, 360, 20, circle_y_radius(20), 3, 15);
  const std::string rows[] = {
      "............................................",  // 23
      "......................#.....................", "..............################..............",
      "............####################............", "..........########################..........",
      "........#######..............#######........", ".......######...................#####.......",
      "......####........................####......", ".....####..........................####.....",
      "....###..............................###....", "...####..............................####...",
      "..####................................####..", "..###..................................###..",
      ".####..................................####.", ".###....................................###.",
      ".###....................................###.", ".###....................................###.",
      ".###....................................###.", ".###....................................###.",
      ".###....................................###.", ".###....................................###.",
      ".###....................................###.", ".####..................................####.",
      "..###..................................###..", "..####................................####..",
      "...####..............................####...", "....###..............................###....",
      ".....####..........................####.....", "......####........................####......",
      ".......#####....................#####.......", "........#######..............#######........",
      "..........########################..........", "............####################............",
      "..............################..............",
      "............................................",  // 57
  };
  for (int i = 0; i < 35; ++i) EXPECT_EQ(row(sheet->canvas, 23 + i, 38, 81), rows[i]) << 23 + i;
}

// The ring has no thin spot: a fill seeded inside a thick circle crossed by thin circles of
// colour 0, one a pixel smaller and one three pixels larger and both a pixel lower, stays
// inside it at every size, as in the terminals.
TEST(Ellipses, AFillInsideAThickRingStaysInside) {
  for (const int radius : {10, 21, 30, 45, 60, 100}) {
    SCOPED_TRACE(radius);
    auto sheet = std::make_unique<Sheet>();
    const Point centre{320, 175};
    draw_ellipse_arc(sheet->painter, centre, 0, 360, radius, circle_y_radius(radius), 3, 14);
    for (const int thin : {radius - 1, radius + 3}) {
      draw_ellipse_arc(sheet->painter, {centre.x, centre.y + 1}, 0, 360, thin,
                       circle_y_radius(thin), 1, 0);
    }
    ASSERT_TRUE(
        flood_fill(sheet->painter, {centre.x - radius + 4, centre.y}, 14, {fill_pattern(1), 15}));
    EXPECT_EQ(pixel_at(sheet->canvas, 0, 0), 0);
    EXPECT_EQ(pixel_at(sheet->canvas, centre.x, centre.y), 15);
  }
}

// A thick pie's ring lies on the pie's own centre, where a thick arc's lies half a pixel left
// of and below it: the terminals' quarter of radius 40 reaches 41 pixels right and 32 up, the
// arc 40 right and 31 up, the pixel above a whole circle's top being where its lines about 90
// degrees meet.
TEST(Pies, AThickPiesRingLiesOnItsCentre) {
  const auto reach = [](bool pie) {
    auto sheet = std::make_unique<Sheet>();
    const Point centre{100, 100};
    const LineStyle thick{0xFFFF, 3};
    if (pie) {
      draw_pie(sheet->painter, centre, 0, 90, 40, circle_y_radius(40), thick, 14,
               {fill_pattern(1), 4});
    } else {
      draw_ellipse_arc(sheet->painter, centre, 0, 90, 40, circle_y_radius(40), 3, 14);
    }
    int right = -1, top = kScreenHeight;
    for (const auto& [x, y] : lit(sheet->canvas)) {
      if (pixel_at(sheet->canvas, x, y) != 14) continue;
      right = std::max(right, x - centre.x);
      top = std::min(top, y - centre.y);
    }
    return std::pair{right, top};
  };
  EXPECT_EQ(reach(true), std::pair(41, -32));
  EXPECT_EQ(reach(false), std::pair(40, -31));
}

TEST(Pies, FillTheSectorBetweenTheirEdgesOnly) {
  const struct {
    int start, end;
    Point inside, outside;
  } cases[] = {{0, 90, {110, 95}, {90, 95}},
               {90, 180, {90, 95}, {110, 95}},
               {0, 270, {90, 105}, {110, 105}},
               {200, 340, {100, 108}, {100, 92}},
               {45, 46, {0, 0}, {110, 110}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    auto sheet = std::make_unique<Sheet>();
    draw_pie(sheet->painter, {100, 100}, c.start, c.end, 20, 15, LineStyle{}, 15,
             {fill_pattern(1), 2});
    if (c.inside.x != 0) {
      EXPECT_EQ(pixel_at(sheet->canvas, c.inside.x, c.inside.y), 2);
    }
    EXPECT_EQ(pixel_at(sheet->canvas, c.outside.x, c.outside.y), 0);
    EXPECT_EQ(pixel_at(sheet->canvas, 100, 100), 15);  // the edges meet at the centre
  }
}

TEST(Curves, EachPointOfABezierCurveDropsItsFractionAndTheLastControlPointEndsIt) {
  // The curve's midpoint is at (12.5, 7.5), its quarter points at (6.7, 5.6) and (18.3, 5.6).
  const Point control[4] = {{0, 0}, {10, 10}, {15, 10}, {25, 0}};
  const std::vector<Point> quarters = bezier_points(control, 4);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {6, 5}, {12, 7}, {18, 5}, {25, 0}};
  std::vector<std::pair<int, int>> got;
  for (const Point& p : quarters) got.emplace_back(p.x, p.y);
  EXPECT_EQ(got, expected);
  // Tenths do not add up to 1: the tenth step lands a hair short of the end, whose fraction is
  // dropped, and the end itself follows.
  const Point hook[4] = {{564, 97}, {556, 281}, {39, 245}, {207, 22}};
  const std::vector<Point> tenths = bezier_points(hook, 10);
  ASSERT_EQ(tenths.size(), 12u);
  EXPECT_EQ(tenths[9].x, 175);
  EXPECT_EQ(tenths[9].y, 83);
  EXPECT_EQ(tenths[10].x, 206);
  EXPECT_EQ(tenths[10].y, 22);
  EXPECT_EQ(tenths[11].x, 207);
  EXPECT_EQ(tenths[11].y, 22);
}

TEST(Curves, APolylineIsItsPiecesDrawnOneByOneAsLines) {
  // Short walks of steps a pixel long or none, with a few long jumps, as a curve's points lie;
  // apart, so that a pixel one leaves out shows, and the first across a viewport's cut.
  std::vector<std::vector<Point>> walks;
  unsigned seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  for (int cell = 0; cell < 200; ++cell) {
    std::vector<Point> walk{cell == 0 ? Point{4, 1}
                                      : Point{cell % 20 * 32 + 16, cell / 20 * 35 + 17}};
    for (int i = 0; i < 16; ++i) {
      const Point last = walk.back();
      const bool jump = next(8) == 0;
      walk.push_back({last.x + (jump ? next(13) - 6 : next(3) - 1),
                      last.y + (jump ? next(13) - 6 : next(3) - 1)});
    }
    walks.push_back(walk);
  }
  const struct {
    std::uint16_t pattern;
    int thickness;
  } styles[] = {{0xFFFF, 1}, {0xFFFF, 3}, {0xAAAA, 1}, {0x5555, 3}, {0xFFFE, 3}, {0xCCCC, 1}};
  for (const auto& style : styles) {
    for (const Rect viewport : {Rect{0, 0, 639, 349}, Rect{3, 2, 639, 349}}) {
      SCOPED_TRACE("pattern " + std::to_string(style.pattern) + " thickness " +
                   std::to_string(style.thickness) + " viewport from " +
                   std::to_string(viewport.x0));
      auto whole = std::make_unique<Sheet>();
      auto pieces = std::make_unique<Sheet>();
      for (Sheet* sheet : {whole.get(), pieces.get()}) {
        for (std::size_t i = 0; i < sheet->canvas.pixels.size(); ++i) {
          sheet->canvas.pixels[i] = static_cast<std::uint8_t>(i * 7 % 16);
        }
        sheet->painter.viewport = viewport;
      }
      const LineStyle line{style.pattern, style.thickness};
      for (const std::vector<Point>& walk : walks) {
        draw_polyline(whole->painter, walk, false, line, 10);
        for (std::size_t i = 1; i < walk.size(); ++i) {
          draw_line(pieces->painter, walk[i - 1], walk[i], line, 10);
        }
      }
      EXPECT_EQ(whole->canvas.pixels, pieces->canvas.pixels);
    }
  }
}

// A wall of colour 15 along a row or a column from (x0, y0) to (x1, y1), set pixel by pixel in
// the viewport: a line would show only from twice the viewport's corner on.
void wall(Sheet& sheet, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) plot(sheet.painter, x, y, 15);
  }
}

TEST(FloodFill, NeverSpreadsUpOrDownAlongTheViewportsEdgeColumns) {
  const struct {
    Rect viewport;
    int hole;  // the one column the wall across row 100 leaves open
    bool leaks;
  } cases[] = {
      {{0, 0, 639, 349}, 300, true},    {{0, 0, 639, 349}, 0, false},
      {{0, 0, 639, 349}, 639, false},   {{100, 50, 200, 150}, 100, false},
      {{100, 50, 200, 150}, 101, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("hole at " + std::to_string(c.hole));
    auto sheet = std::make_unique<Sheet>();
    sheet->painter.viewport = c.viewport;
    if (c.hole > c.viewport.x0) wall(*sheet, c.viewport.x0, 100, c.hole - 1, 100);
    if (c.hole < c.viewport.x1) wall(*sheet, c.hole + 1, 100, c.viewport.x1, 100);
    EXPECT_TRUE(flood_fill(sheet->painter, {150, 60}, 15, {fill_pattern(1), 2}));
    EXPECT_EQ(pixel_at(sheet->canvas, c.viewport.x0, 99), 2);
    EXPECT_EQ(pixel_at(sheet->canvas, c.hole, 100), c.leaks ? 2 : 0);
    EXPECT_EQ(pixel_at(sheet->canvas, c.viewport.x0, 101), c.leaks ? 2 : 0);
    EXPECT_EQ(pixel_at(sheet->canvas, c.viewport.x1, 140), c.leaks ? 2 : 0);
  }
}

TEST(FloodFill, InColourZeroNeverTurnsBackTowardTheRowItCameFrom) {
  // A box with a wall hanging from its top: from a seed left of the wall the fill must go
  // down and under the wall, then back up, to reach the right half.
  for (const int colour : {2, 0}) {
    SCOPED_TRACE("colour " + std::to_string(colour));
    auto sheet = std::make_unique<Sheet>();
    fill_rectangle(sheet->painter, {10, 10, 120, 100}, {fill_pattern(1), 1});
    draw_polyline(sheet->painter, {{10, 10}, {120, 10}, {120, 100}, {10, 100}}, true, LineStyle{},
                  15);
    wall(*sheet, 65, 10, 65, 70);
    flood_fill(sheet->painter, {30, 20}, 15, {fill_pattern(1), colour});
    EXPECT_EQ(pixel_at(sheet->canvas, 30, 20), colour);
    EXPECT_EQ(pixel_at(sheet->canvas, 100, 90), colour);  // below the wall's end
    EXPECT_EQ(pixel_at(sheet->canvas, 100, 20), colour == 0 ? 1 : colour);
    EXPECT_EQ(pixel_at(sheet->canvas, 66, 70), colour == 0 ? 1 : colour);
  }
}

TEST(FloodFill, KeepsAtMostTheListsWorthOfRunsAndDropsTheRest) {
  // A row with teeth of one pixel above and below it: filling the row finds every tooth at
  // once, the ones above first, from the left.
  for (const int teeth : {240, 246, 247, 250, 299}) {
    SCOPED_TRACE(std::to_string(teeth) + " teeth each side");
    auto sheet = std::make_unique<Sheet>();
    const int x0 = 10, x1 = x0 + 2 * teeth + 2;
    draw_polyline(sheet->painter, {{x0, 100}, {x1, 100}, {x1, 162}, {x0, 162}}, true, LineStyle{},
                  15);
    for (int x = x0 + 1; x < x1; x += 2) {
      wall(*sheet, x, 100, x, 130);
      wall(*sheet, x, 132, x, 162);
    }
    const bool whole = flood_fill(sheet->painter, {x0 + 2, 131}, 15, {fill_pattern(1), 2});
    const int kept = static_cast<int>(kFillListSize);
    EXPECT_EQ(whole, 2 * teeth <= kept);
    int above = 0, below = 0;
    for (int k = 1; k <= teeth; ++k) {
      above += pixel_at(sheet->canvas, x0 + 2 * k, 110) == 2;
      below += pixel_at(sheet->canvas, x0 + 2 * k, 150) == 2;
      // A tooth is filled whole or not at all.
      EXPECT_EQ(pixel_at(sheet->canvas, x0 + 2 * k, 101), pixel_at(sheet->canvas, x0 + 2 * k, 129));
      EXPECT_EQ(pixel_at(sheet->canvas, x0 + 2 * k, 133), pixel_at(sheet->canvas, x0 + 2 * k, 161));
    }
    EXPECT_EQ(above, teeth);
    EXPECT_EQ(below, std::min(teeth, kept - teeth));
    EXPECT_EQ(pixel_at(sheet->canvas, x0 + 2 * std::min(teeth, kept - teeth), 150), 2);
  }
}

TEST(FillPatterns, TheSlashesAndBackslashesRows) {
  const struct {
    int number;
    FillPattern rows;
  } cases[] = {
      {4, {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}},
      {5, {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}},
      {6, {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}},
  };
  for (const auto& c : cases) {
    auto sheet = std::make_unique<Sheet>();
    fill_rectangle(sheet->painter, {16, 8, 23, 15}, {fill_pattern(c.number), 15});
    for (int y = 0; y < 8; ++y) {
      unsigned bits = 0;
      for (int x = 0; x < 8; ++x) {
        if (pixel_at(sheet->canvas, 16 + x, 8 + y) != 0) bits |= 0x80u >> x;
      }
      EXPECT_EQ(bits, c.rows[static_cast<std::size_t>(y)])
          << "pattern " << c.number << " row " << y;
    }
  }
}

}  // namespace
}  // namespace quorval::view
