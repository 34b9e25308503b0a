/*
 * Checks read_icon on a whole icon and on damaged ones, from bytes in memory: each case compares
 * the size, the count of missing rows and the refusal flags that come back.
 */
#include "view/icon_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/render_fixture.h"

namespace quorval::view {
namespace {

TEST(IconFile, IconFilesAreReadRowByRowPlaneByPlane) {
  const IconReading reading = read_icon(kTinyIcon);
  EXPECT_EQ(reading.image.width, 3);
  EXPECT_EQ(reading.image.height, 2);
  EXPECT_EQ(reading.image.pixels, (std::vector<std::uint8_t>{15, 1, 8, 0, 6, 9}));
  EXPECT_EQ(reading.rows_missing, 0);
}

TEST(IconFile, ShortAndHostileIconFilesAreReadAsFarAsTheyGo) {
  const struct {
    std::string name, bytes;
    int height, rows_missing;
    bool wider, no_header;
  } cases[] = {
      {"no size", "\x02", 0, 0, false, true},
      {"one row of two", kTinyIcon.substr(0, 4 + 4 + 3), 1, 1, false, false},
      {"65536 pixels wide", std::string("\xFF\xFF\x00\x00", 4) + std::string(64, '\xFF'), 0, 0,
       true, false},
      // Far taller than the screen and almost no data: only the rows that could show are
      // looked for.
      {"65536 rows", std::string("\x07\x00\xFF\xFF", 4) + std::string(8, '\xFF'), 2, 348, false,
       false},
  };
  // In the last case a width of 8 takes 4 bytes a row, so 8 data bytes give 2 rows, and of the
  // screen's 350 rows 348 are missing.
  for (const auto& c : cases) {
    const IconReading reading = read_icon(c.bytes);
    EXPECT_EQ(reading.image.height, c.height) << c.name;
    EXPECT_EQ(reading.rows_missing, c.rows_missing) << c.name;
    EXPECT_EQ(reading.wider_than_screen, c.wider) << c.name;
    EXPECT_EQ(reading.no_header, c.no_header) << c.name;
    // The pixels must match the size even when nothing was read, or whoever draws the image would
    // index past them.
    EXPECT_EQ(reading.image.pixels.size(),
              static_cast<std::size_t>(reading.image.width * reading.image.height))
        << c.name;
  }
}

}  // namespace
}  // namespace quorval::view
