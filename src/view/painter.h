// Drawing onto the canvas through the graphics viewport: every pixel is clipped to it, and a
// drawing that cares says which of its edges it went past.
#pragma once

#include <array>
#include <cstdint>

#include "view/canvas.h"

namespace quorval::view {

struct Rect {
  int x0, y0, x1, y1;  // inclusive
};

enum Edge : unsigned { kLeftEdge = 1, kRightEdge = 2, kTopEdge = 4, kBottomEdge = 8 };

enum WriteMode { kCopy = 0, kXor = 1, kOr = 2, kAnd = 3, kNot = 4 };

// The 8 x 8 fill patterns, each row a byte, its high bit the leftmost pixel. Set bits take the
// fill colour and clear bits the background colour, aligned to the screen's origin.
using FillPattern = std::array<std::uint8_t, 8>;

struct Painter {
  Canvas& canvas;
  Rect viewport{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  // The colours the viewport's pixels are among, a bit each, where an |E or a fill of the whole
  // viewport drew last and only styles were set since; 0 where that is not known.
  std::uint16_t colours_held = 0;
};

// The Edge bits of the viewport that a box reaches past.
inline unsigned edges_past(const Rect& v, const Rect& box) {
  return (box.x0 < v.x0 ? kLeftEdge : 0u) | (box.x1 > v.x1 ? kRightEdge : 0u) |
         (box.y0 < v.y0 ? kTopEdge : 0u) | (box.y1 > v.y1 ? kBottomEdge : 0u);
}

// A pixel in its colour; the edges it lies past, where it is not drawn.
inline unsigned plot(Painter& painter, int x, int y, int colour) {
  const Rect& v = painter.viewport;
  if (x < v.x0 || x > v.x1 || y < v.y0 || y > v.y1) return edges_past(v, {x, y, x, y});
  painter.canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
      static_cast<std::uint8_t>(colour & 15);
  return 0;
}

// A row of pixels from x0 to x1, in one colour or in a fill pattern.
void horizontal_run(Painter& painter, int x0, int x1, int y, int colour);
void pattern_run(Painter& painter, int x0, int x1, int y, const FillPattern& pattern, int colour);

}  // namespace quorval::view
