// The EGA screen a RIPscrip terminal draws on: 640 x 350 pixels, each a colour number 0 to 15
// that the palette turns into one of the 64 EGA colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/screen_size.h"

namespace quorval::view {

inline constexpr int kColourCount = 16;

// The EGA default palette: colour number n shows EGA colour kDefaultPalette[n] (0 to 63).
inline constexpr std::array<std::uint8_t, kColourCount> kDefaultPalette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct Rgb {
  std::uint8_t r, g, b;
};

// The 24-bit colour an EGA monitor shows for one of the 64 EGA colours (rgbRGB bits).
Rgb ega_colour(int ega_index);

struct Canvas {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, 0);
  std::array<std::uint8_t, kColourCount> palette = kDefaultPalette;
};

inline bool on_screen(int x, int y) {
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}

inline void put_pixel(Canvas& canvas, int x, int y, int colour) {
  if (on_screen(x, y)) {
    canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
        static_cast<std::uint8_t>(colour & 15);
  }
}

inline int pixel_at(const Canvas& canvas, int x, int y) {
  return canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
}

}  // namespace quorval::view
