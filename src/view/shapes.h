// The drawing primitives of RIPscrip's graphics commands, in screen coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/painter.h"

namespace quorval::view {

struct Point {
  int x, y;
};

struct LineStyle {
  std::uint16_t pattern = 0xFFFF;  // bit 0 first, repeating along the line
  int thickness = 1;               // 1, or 3 for thick lines
};

struct FillStyle {
  FillPattern pattern{};
  int colour = 15;
};

// The 12 predefined fill patterns of |S, by number.
const FillPattern& fill_pattern(int number);

// The pattern of line style 0 to 3, or the user's own for style 4.
std::uint16_t line_pattern(int style, std::uint16_t user);

void draw_line(Painter& painter, Point from, Point to, const LineStyle& style, int colour);
void draw_polyline(Painter& painter, const std::vector<Point>& points, bool closed,
                   const LineStyle& style, int colour);
void fill_rectangle(Painter& painter, Rect rect, const FillStyle& fill);
// Scanlines inside the polygon by the even-odd rule.
void fill_polygon(Painter& painter, const std::vector<Point>& points, const FillStyle& fill);

// The vertical radius of a circle of the given radius on the screen's tall pixels.
int circle_y_radius(int radius);
// An elliptical arc from start to end degrees, counter-clockwise from three o'clock; the whole
// ellipse for a sweep of 360 or more, the one pixel at its angle for a sweep of none. Arcs take
// the line's thickness but not its pattern.
void draw_ellipse_arc(Painter& painter, Point centre, int start, int end, int x_radius,
                      int y_radius, int thickness, int colour);
void fill_ellipse(Painter& painter, Point centre, int x_radius, int y_radius,
                  const FillStyle& fill);
// The inside of an ellipse between two angles, counter-clockwise from the start.
void fill_sector(Painter& painter, Point centre, int start, int end, int x_radius, int y_radius,
                 const FillStyle& fill);
// A pie slice: its inside, its arc and the two edges from the centre.
void draw_pie(Painter& painter, Point centre, int start, int end, int x_radius, int y_radius,
              const LineStyle& line, int colour, const FillStyle& fill);
// A pie slice's two edges from the centre alone.
void draw_pie_sides(Painter& painter, Point centre, int start, int end, int x_radius,
                    int y_radius, const LineStyle& line, int colour);
std::vector<Point> bezier_points(const Point (&control)[4], int segments);

// The most runs a fill keeps waiting to be filled; it drops any more it finds.
inline constexpr std::size_t kFillListSize = 492;

// Fills the area around seed up to pixels of the border colour, run by run along the rows;
// false when it found more runs than it could keep, and left them unfilled.
bool flood_fill(Painter& painter, Point seed, int border, const FillStyle& fill);

}  // namespace quorval::view
