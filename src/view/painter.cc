#include "view/painter.h"

#include <algorithm>

namespace quorval::view {

namespace {

// The part of a run inside the viewport, noting the edges it went past; false when none is.
bool clip_run(Painter& painter, int& x0, int& x1, int y) {
  const Rect& v = painter.viewport;
  if (x0 > x1) std::swap(x0, x1);
  if (y < v.y0 || y > v.y1) {
    painter.crossed |= y < v.y0 ? kTopEdge : kBottomEdge;
    return false;
  }
  if (x0 < v.x0) painter.crossed |= kLeftEdge;
  if (x1 > v.x1) painter.crossed |= kRightEdge;
  x0 = std::max(x0, v.x0);
  x1 = std::min(x1, v.x1);
  return x0 <= x1;
}

}  // namespace

void horizontal_run(Painter& painter, int x0, int x1, int y, int colour) {
  if (!clip_run(painter, x0, x1, y)) return;
  for (int x = x0; x <= x1; ++x) plot(painter, x, y, colour);
}

void pattern_run(Painter& painter, int x0, int x1, int y, const FillPattern& pattern,
                 int colour) {
  if (!clip_run(painter, x0, x1, y)) return;
  const unsigned row = pattern[static_cast<std::size_t>(y & 7)];
  for (int x = x0; x <= x1; ++x) {
    plot(painter, x, y, (row & (0x80u >> (x & 7))) != 0 ? colour : 0);
  }
}

}  // namespace quorval::view
