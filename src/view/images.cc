/*
 * Copies rectangles of the canvas into images and combines images back into it, a row at a time.
 * Both sides hold one byte a pixel with a colour from 0 to 15, and the write modes need that to
 * stay in range. put_image makes its refusals before it touches the canvas, then picks the row
 * function by mode and cuts off the rows below the screen.
 */
#include "view/images.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorval::view {

namespace {

std::size_t count(int n) { return static_cast<std::size_t>(n); }

}  // namespace

void copy_image(const Canvas& canvas, Rect area, Image& image) {
  const int x0 = std::min(area.x0, area.x1), x1 = std::max(area.x0, area.x1);
  const int y0 = std::min(area.y0, area.y1), y1 = std::max(area.y0, area.y1);
  // All or nothing: an area partly off the screen gives an empty image, not a clipped one.
  if (x0 < 0 || y0 < 0 || x1 >= kScreenWidth || y1 >= kScreenHeight) {
    image.width = image.height = 0;
    image.pixels.clear();
    return;
  }
  // Both corners are included, so columns 110 to 112 make a width of 3.
  image.width = x1 - x0 + 1;
  image.height = y1 - y0 + 1;
  // Pixels left over from an earlier image do no harm, as every row is overwritten below.
  image.pixels.resize(count(image.width) * count(image.height));
  for (int y = y0; y <= y1; ++y) {
    std::memcpy(&image.pixels[count(y - y0) * count(image.width)],
                &canvas.pixels[count(y * kScreenWidth + x0)], count(image.width));
  }
}

namespace {

// Each write mode but copy puts a row of the image at once, sixteen pixels at a time where the
// processor combines that many at once (and so does a sanitizer's check), the rest one by one.
template <typename Combine>
void put_row(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  // Both loops share i: a row of 35 goes as two blocks of 16, then 3 single pixels.
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    __m128i screen, image;
    // Copied in and out with memcpy because a row may start at any address, aligned or not.
    std::memcpy(&screen, to + i, sizeof screen);
    std::memcpy(&image, from + i, sizeof image);
    const __m128i combined = Combine::block(screen, image);
    std::memcpy(to + i, &combined, sizeof combined);
  }
#endif
  for (; i < n; ++i) to[i] = Combine::pixel(to[i], from[i]);
}

struct Xor {
  static std::uint8_t pixel(std::uint8_t screen, std::uint8_t image) {
    return static_cast<std::uint8_t>(screen ^ image);
  }
#if defined(__SSE2__)
  static __m128i block(__m128i screen, __m128i image) { return _mm_xor_si128(screen, image); }
#endif
};
struct Or {
  static std::uint8_t pixel(std::uint8_t screen, std::uint8_t image) {
    return static_cast<std::uint8_t>(screen | image);
  }
#if defined(__SSE2__)
  static __m128i block(__m128i screen, __m128i image) { return _mm_or_si128(screen, image); }
#endif
};
struct And {
  static std::uint8_t pixel(std::uint8_t screen, std::uint8_t image) {
    return static_cast<std::uint8_t>(screen & image);
  }
#if defined(__SSE2__)
  static __m128i block(__m128i screen, __m128i image) { return _mm_and_si128(screen, image); }
#endif
};
struct Not {
  static std::uint8_t pixel(std::uint8_t, std::uint8_t image) {
    // The mask drops the high bits that ~ sets: 10 (1010) becomes 5 (0101), whatever the screen
    // held.
    return static_cast<std::uint8_t>(~image & 15);
  }
#if defined(__SSE2__)
  static __m128i block(__m128i, __m128i image) {
    // andnot inverts its first operand, so this is ~image & 15, the same as pixel; the order
    // matters.
    return _mm_andnot_si128(image, _mm_set1_epi8(15));
  }
#endif
};

void copy_row(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  std::memcpy(to, from, n);
}

using RowPut = void (*)(std::uint8_t* to, const std::uint8_t* from, std::size_t n);
// By write mode: copy, xor, or, and, not.
constexpr RowPut kRowPuts[] = {copy_row, put_row<Xor>, put_row<Or>, put_row<And>, put_row<Not>};

}  // namespace

PutOutcome put_image(Painter& painter, const Image& image, int x, int y, int mode, Reach reach) {
  // Must come first, since the mode indexes kRowPuts below.
  if (mode < kCopy || mode > kNot) return PutOutcome::kUnknownMode;
  // The last column is x + width - 1: an image 3 wide at 298 ends on an edge at 300 and is drawn,
  // at 299 it is refused.
  if (x + image.width - 1 > painter.viewport.x1) return PutOutcome::kPastRightEdge;
  if (reach == Reach::kWithinViewport && y + image.height - 1 > painter.viewport.y1)
    return PutOutcome::kPastBottomEdge;
  const RowPut put = kRowPuts[mode];
  // At y = 349 an image of 2 rows keeps 350 - 349 = 1.
  const int rows = std::min(image.height, kScreenHeight - y);
  for (int row = 0; row < rows; ++row) {
    put(&painter.canvas.pixels[count((y + row) * kScreenWidth + x)],
        &image.pixels[count(row) * count(image.width)], count(image.width));
  }
  return rows < image.height ? PutOutcome::kClippedBelow : PutOutcome::kDrawn;
}

}  // namespace quorval::view
