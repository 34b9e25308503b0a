// The clipboard's images: what |1C copies, where |1P puts it and in which write mode, and the
// icon files' layout, whole, short or hostile.
#include "view/images.h"

#include <gtest/gtest.h>

#include <string>

#include "view/render_fixture.h"

namespace quorval::view {
namespace {

TEST(Images, EachWriteModeCombinesTheImageWithTheScreen) {
  // Colour 10 put over colour 6: the bits of 1010 with those of 0110.
  const struct {
    int mode, colour;
  } cases[] = {{kCopy, 10}, {kXor, 12}, {kOr, 14}, {kAnd, 2}, {kNot, 5}};
  for (const auto& c : cases) {
    Canvas canvas;
    Painter painter{canvas};
    const Image image{1, 1, {10}};
    put_pixel(canvas, 5, 7, 6);
    EXPECT_EQ(put_image(painter, image, 5, 7, c.mode), PutOutcome::kDrawn);
    EXPECT_EQ(pixel_at(canvas, 5, 7), c.colour) << "mode " << c.mode;
    EXPECT_EQ(pixel_at(canvas, 6, 7), 0) << "mode " << c.mode;
  }
}

TEST(Images, CopyAndPutWorkInTheViewportAndStopOnlyAtItsRightEdge) {
  // Colour 4 from (110,60) to (112,61), copied from viewport (100,50)-(300,200) as (10,10)-(12,11).
  const std::string file =
      "!|S0104|B321O341P\r\n"
      "!|v2S1E8C5K|1C0A0A0C0B0\r\n"
      "!|1P0000000|1P5I00000\r\n"   // at (100,50), and with its right column on the edge (300)
      "!|1P5J00000\r\n"             // one further: not drawn at all
      "!|1P1078000\r\n"             // below the viewport's bottom, still drawn
      "!|v0000HR9P|1P109P000\r\n";  // only the top row fits the screen, as a caller sees it
  const auto p = rendered(file);
  EXPECT_EQ(pixel(*p, 100, 50), 4);
  EXPECT_EQ(pixel(*p, 102, 51), 4);
  EXPECT_EQ(pixel(*p, 103, 50), 0);
  EXPECT_EQ(pixel(*p, 298, 51), 4);
  EXPECT_EQ(pixel(*p, 300, 51), 4);
  EXPECT_EQ(pixel(*p, 301, 50), 0);
  EXPECT_EQ(pixel(*p, 136, 310), 4);
  EXPECT_EQ(pixel(*p, 138, 311), 4);
  EXPECT_EQ(pixel(*p, 36, 349), 4);
  EXPECT_EQ(pixel(*p, 36, 348), 0);
  EXPECT_EQ(warnings_of(*p),
            "4: |1P image (3 x 2) at (199,0) would reach past the viewport's right edge; the "
            "terminal draws none of it\n");
  // The clipboard outlasts the reset.
  const auto reset = rendered(file + "!|*|1P0A0A000\r\n");
  EXPECT_EQ(pixel(*reset, 100, 50), 0);
  EXPECT_EQ(pixel(*reset, 10, 10), 4);
}

TEST(Images, NothingToPutOrAnUnknownModeDrawsNothingWithAWarning) {
  const struct {
    std::string name, file, warning;
  } cases[] = {
      {"no |1C", "!|1P0000000\r\n!|1P0A0A000\r\n",
       "1: |1P puts the clipboard's image, but the clipboard holds none; nothing drawn (and 1 "
       "more like it)\n"},
      {"area past the screen", "!|S010F|B00000A0A|1C0000HS0A0|1P0000000\r\n",
       "1: |1C area (0,0)-(640,10) reaches past the screen; the terminal copies nothing and "
       "empties the clipboard\n"
       "1: |1P puts the clipboard's image, but the clipboard holds none; nothing drawn\n"},
      {"mode 5", "!|S010F|B00000A0A|1C00000A0A0|1P1010050\r\n",
       "1: |1P image in write mode 5, which is none of copy, xor, or, and, not (0 to 4); not "
       "drawn\n"},
  };
  for (const auto& c : cases) {
    const auto p = rendered(c.file);
    EXPECT_EQ(warnings_of(*p), c.warning) << c.name;
    EXPECT_EQ(pixel(*p, 36, 36), 0) << c.name;
  }
}

TEST(Images, AStampedButtonIsTheFaceOfAClipboardButton) {
  // A plain face of colour 1 from (10,10) to (19,14) in a bevel of 1, stamped onto the
  // clipboard; then a button of no size whose face is the clipboard's image, at (100,100).
  const auto p = rendered(
      "!|1B000002"
      "00N4"
      "010E000F080100000F07|1U0A0A0K0F0000<><>\r\n"
      "!|1B000002"
      "00E9"
      "010E000F080100000F07|1U2S2S2S2S0000<><>\r\n");
  EXPECT_EQ(pixel(*p, 100, 100), 7);  // the stamped bevel's corner
  EXPECT_EQ(pixel(*p, 101, 101), 1);
  EXPECT_EQ(pixel(*p, 110, 105), 1);
  EXPECT_EQ(pixel(*p, 112, 107), 0);  // the column and row just past the stamped button
  EXPECT_EQ(pixel(*p, 99, 99), 7);    // the clipboard button's own bevel around the image
  EXPECT_EQ(pixel(*p, 105, 99), 15);
  EXPECT_EQ(pixel(*p, 113, 103), 8);
  EXPECT_EQ(pixel(*p, 114, 103), 0);
  EXPECT_EQ(warnings_of(*p), "");
}

}  // namespace
}  // namespace quorval::view
