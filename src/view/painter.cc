#include "view/painter.h"

#include <algorithm>
#include <cstring>

namespace quorval::view {

namespace {

// The part of a run inside the viewport; false when none is.
bool clip_run(const Painter& painter, int& x0, int& x1, int y) {
  const Rect& v = painter.viewport;
  if (x0 > x1) std::swap(x0, x1);
  if (y < v.y0 || y > v.y1) return false;
  x0 = std::max(x0, v.x0);
  x1 = std::min(x1, v.x1);
  return x0 <= x1;
}

}  // namespace

void horizontal_run(Painter& painter, int x0, int x1, int y, int colour) {
  if (!clip_run(painter, x0, x1, y)) return;
  std::memset(&painter.canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + x0)], colour & 15,
              static_cast<std::size_t>(x1 - x0 + 1));
}

void pattern_run(Painter& painter, int x0, int x1, int y, const FillPattern& pattern, int colour) {
  if (!clip_run(painter, x0, x1, y)) return;
  const unsigned row = pattern[static_cast<std::size_t>(y & 7)];
  std::uint8_t* pixel = &painter.canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + x0)];
  std::size_t left = static_cast<std::size_t>(x1 - x0 + 1);
  // A row of one colour is set at once, before the pattern's pixels are worked out.
  if (row == 0 || row == 0xFF) {
    std::memset(pixel, row == 0 ? 0 : colour & 15, left);
    return;
  }
  // The pattern's eight pixels, once, then copied along the run.
  std::uint8_t colours[8];
  for (unsigned bit = 0; bit < 8; ++bit) {
    colours[bit] = static_cast<std::uint8_t>((row & (0x80u >> bit)) != 0 ? colour & 15 : 0);
  }
  // Many pixels at a time, in the pattern's phase at x0.
  std::uint8_t phased[8];
  for (int i = 0; i < 8; ++i) phased[i] = colours[(x0 + i) & 7];
  std::uint64_t word;
  std::memcpy(&word, phased, sizeof word);
  std::uint8_t block[32];
  for (std::size_t i = 0; i < sizeof block; i += sizeof word)
    std::memcpy(block + i, &word, sizeof word);
  for (; left >= sizeof block; left -= sizeof block, pixel += sizeof block) {
    std::memcpy(pixel, block, sizeof block);
  }
  for (; left >= sizeof word; left -= sizeof word, pixel += sizeof word) {
    std::memcpy(pixel, &word, sizeof word);
  }
  std::memcpy(pixel, phased, left);
}

}  // namespace quorval::view
