// The PNG writer and reader: the chunks a PNG reader expects, and every pixel and palette entry
// back as written, in each shape.
#include "view/png_file.h"

#include <gtest/gtest.h>

#include <string>

namespace quorval::view {
namespace {

// Joins the parts in the order the sink receives them. A failed write is reported without ending
// the test, so the caller then gets whatever had arrived.
std::string png_of(const Canvas& canvas, const PngShape& shape) {
  std::string bytes;
  EXPECT_TRUE(write_png(canvas, shape, [&](std::string_view part) {
    bytes += part;
    return true;
  }));
  return bytes;
}

// Every colour in runs and alone, and a palette of its own.
Canvas patterned() {
  Canvas canvas;
  for (int y = 0; y < kScreenHeight; ++y) {
    // Along a row the colour moves on by 7 + y modulo 16, so neighbours differ except where y % 16
    // is 9: row 9 is colour 3 from end to end.
    for (int x = 0; x < kScreenWidth; ++x) put_pixel(canvas, x, y, (x * 7 + y / 3 + x * y) % 16);
  }
  canvas.palette[3] = 63;
  canvas.palette[14] = 8;
  return canvas;
}

TEST(PngFile, StartsWithTheSignatureAndTheHeaderOfAFourBitPalette) {
  // The empty shape means scale 1 with no stretching, hence 640 (0x0280) by 350 (0x015e). The
  // expected strings carry explicit lengths because a plain literal would end at its first zero
  // byte.
  const std::string png = png_of(Canvas{}, {});
  // Signature; IHDR of 640 x 350, 4 bits, palette; its CRC as any PNG tool computes it.
  EXPECT_EQ(png.substr(0, 33), std::string("\x89PNG\r\n\x1a\n"
                                           "\0\0\0\x0dIHDR\0\0\x02\x80\0\0\x01\x5e\x04\x03\0\0\0"
                                           "\xe7\x3f\xb3\xd2",
                                           33));
  EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
}

TEST(PngFile, PixelsAndPaletteComeBackInEachShape) {
  const Canvas canvas = patterned();
  const struct {
    PngShape shape;
    int width, height;
  } cases[] = {{{1, false}, 640, 350},
               {{3, false}, 1920, 1050},
               {{1, true}, 640, 480},
               {{2, true}, 1280, 960}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    PngImage image;
    // A failure here ends the test, since the loops below index the decoded vectors by the
    // expected size.
    ASSERT_TRUE(decode_png(png_of(canvas, c.shape), image));
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    ASSERT_EQ(image.palette.size(), 48u);
    for (int i = 0; i < kColourCount; ++i) {
      const Rgb rgb = ega_colour(canvas.palette[static_cast<std::size_t>(i)]);
      EXPECT_EQ(image.palette[static_cast<std::size_t>(3 * i)], rgb.r);
      EXPECT_EQ(image.palette[static_cast<std::size_t>(3 * i + 1)], rgb.g);
      EXPECT_EQ(image.palette[static_cast<std::size_t>(3 * i + 2)], rgb.b);
    }
    // Mismatches are counted so that a bad picture gives one failure, not up to two million.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // Integer division finds the source pixel: stretched to 480 rows, rows 0 and 1 both come
        // from source row 0, and row 479 from 349.
        const int source =
            pixel_at(canvas, x * kScreenWidth / c.width, y * kScreenHeight / c.height);
        wrong += image.indices[static_cast<std::size_t>(y * c.width + x)] != source;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PngFile, ARefusingSinkStopsTheWrite) {
  int calls = 0;
  // The third call is refused; a count above 3 would mean writing went on after it.
  EXPECT_FALSE(write_png(patterned(), {}, [&](std::string_view) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3);
}

TEST(PngFile, BrokenFilesAreRefused) {
  const std::string png = png_of(patterned(), {});
  PngImage image;
  // The intact file must decode first, or the refusals below would prove nothing.
  ASSERT_TRUE(decode_png(png, image));
  std::string flipped = png;
  flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 1);
  EXPECT_FALSE(decode_png(flipped, image)) << "a CRC that does not match";
  EXPECT_FALSE(decode_png(png.substr(0, png.size() - 12), image)) << "no IEND";
  EXPECT_FALSE(decode_png(png.substr(1), image)) << "no signature";
}

}  // namespace
}  // namespace quorval::view
