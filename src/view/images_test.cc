// The clipboard's images and the icons: what |1C copies, where |1P and |1I put it and in which
// write mode, the icon files' layout, and files that are short, hostile or missing.
#include "view/images.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "support/temp_tree.h"
#include "view/render.h"

namespace quorval::view {
namespace {

using testing::TempTree;

std::unique_ptr<Preview> rendered(const std::string& file, const std::string& icons = "") {
  auto preview = std::make_unique<Preview>();
  render_rip_file(file, *preview, nullptr, icons);
  return preview;
}

std::string warnings_of(const Preview& preview) {
  std::string all;
  for (const Warning& w : preview.warnings.items)
    all += std::to_string(w.line) + ": " + w.text + "\n";
  return all;
}

int pixel(const Preview& p, int x, int y) {
  return pixel_at(p.canvas, x, y);
}

// A 3 x 2 icon: colours 15 1 8 over 0 6 9, each row's planes from colour bit 3 down, and the
// two bytes past the rows that icon files carry.
const std::string kTinyIcon = std::string("\x02\x00\x01\x00", 4) +
                              "\xA0\x80\x80\xC0"
                              "\x20\x40\x40\x20" +
                              std::string("\x00\x00", 2);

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
      "!|1P0000000|1P5I00000\r\n"  // at (100,50), and with its right column on the edge (300)
      "!|1P5J00000\r\n"            // one further: not drawn at all
      "!|1P1078000\r\n"            // below the viewport's bottom, still drawn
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

TEST(Images, AnIconPastTheViewportsBottomIsNeitherDrawnNorCopied) {
  TempTree icons;
  icons.write("TINY.ICN", kTinyIcon);
  // Viewport (0,0)-(99,99): the 3 x 2 icon at (0,98) ends on its bottom row; at (10,99) it would
  // end past it, and so does not reach the clipboard for the |1P at (20,99) either.
  const auto p = rendered("!|v00002R2R|1I002Q00000TINY|1I0A2R00100TINY|1P0K2R000\r\n",
                          icons.root());
  EXPECT_EQ(pixel(*p, 1, 99), 6);
  EXPECT_EQ(pixel(*p, 10, 99), 0);
  EXPECT_EQ(pixel(*p, 20, 99), 0);
  EXPECT_EQ(warnings_of(*p),
            "1: |1I icon TINY (3 x 2) at (10,99) would reach past the viewport's bottom edge; "
            "the terminal draws none of it\n"
            "1: |1P puts the clipboard's image, but the clipboard holds none; nothing drawn\n");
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

TEST(Images, IconFilesAreReadRowByRowPlaneByPlane) {
  const IconReading reading = read_icon(kTinyIcon);
  EXPECT_EQ(reading.image.width, 3);
  EXPECT_EQ(reading.image.height, 2);
  EXPECT_EQ(reading.image.pixels, (std::vector<std::uint8_t>{15, 1, 8, 0, 6, 9}));
  EXPECT_EQ(reading.rows_missing, 0);
}

TEST(Images, ShortAndHostileIconFilesAreReadAsFarAsTheyGo) {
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
  for (const auto& c : cases) {
    const IconReading reading = read_icon(c.bytes);
    EXPECT_EQ(reading.image.height, c.height) << c.name;
    EXPECT_EQ(reading.rows_missing, c.rows_missing) << c.name;
    EXPECT_EQ(reading.wider_than_screen, c.wider) << c.name;
    EXPECT_EQ(reading.no_header, c.no_header) << c.name;
    EXPECT_EQ(reading.image.pixels.size(),
              static_cast<std::size_t>(reading.image.width * reading.image.height))
        << c.name;
  }
}

TEST(Images, IconsComeFromTheirFolderInAnyCaseAndOntoTheClipboard) {
  TempTree icons;
  icons.write("tiny.icn", kTinyIcon);
  // At (10,20) of the viewport (100,50)-(639,349) and to the clipboard; put again at (0,2) in
  // xor over colour 1, and drawn from a name in another case at (0,0).
  const auto p = rendered(
      "!|v2S1EHR9P|1I0A0K00100TINY\r\n"
      "!|v0000HR9P|S0101|B00000505|1P0002010\r\n"
      "!|1I000000000Tiny.Icn\r\n",
      icons.root());
  EXPECT_EQ(pixel(*p, 110, 70), 15);
  EXPECT_EQ(pixel(*p, 111, 70), 1);
  EXPECT_EQ(pixel(*p, 112, 71), 9);
  EXPECT_EQ(pixel(*p, 0, 2), 15 ^ 1);
  EXPECT_EQ(pixel(*p, 1, 3), 6 ^ 1);
  EXPECT_EQ(pixel(*p, 0, 0), 15);
  EXPECT_EQ(pixel(*p, 3, 0), 1);
  EXPECT_EQ(warnings_of(*p), "");
}

TEST(Images, AnIconThatCannotBeDrawnIsWarnedAboutOnceAndThePictureGoesOn) {
  TempTree icons;
  icons.write("SHORT.ICN", kTinyIcon.substr(0, 4 + 4 + 3));
  icons.write("EMPTY.ICN", "");
  icons.make_directory("FOLDER.ICN");
  ASSERT_EQ(::mkfifo(icons.path("FIFO.ICN").c_str(), 0600), 0);
  const std::string file =
      "!|1I000000000MISSING.ICN|1I0A0000000MISSING.ICN\r\n"
      "!|1I000000000SHORT|1I000000000EMPTY|1I000000000FOLDER|1I000000000FIFO\r\n"
      "!|c04|X1010\r\n";
  const auto p = rendered(file, icons.root());
  const std::string path = icons.root() + "/";
  EXPECT_EQ(warnings_of(*p),
            "1: icon MISSING.ICN not found in " + icons.root() + "; not drawn\n" +  //
                "2: icon " + path +
                "SHORT.ICN (3 x 2) is cut short after 1 of its rows; drew those\n" +
                "2: icon " + path + "EMPTY.ICN is too short to hold its size; not drawn\n" +
                "2: icon " + path + "FOLDER.ICN cannot be read: Is a directory; not drawn\n" +
                "2: icon " + path + "FIFO.ICN cannot be read: not a regular file; not drawn\n");
  EXPECT_EQ(pixel(*p, 0, 0), 15);  // the row the short icon has
  EXPECT_EQ(pixel(*p, 0, 1), 0);
  EXPECT_EQ(pixel(*p, 36, 36), 4);
  EXPECT_EQ(warnings_of(*rendered(file)),
            "1: icon MISSING.ICN not drawn; --icons DIR draws it as terminals do\n"
            "2: icon SHORT.ICN not drawn; --icons DIR draws it as terminals do\n"
            "2: icon EMPTY.ICN not drawn; --icons DIR draws it as terminals do\n"
            "2: icon FOLDER.ICN not drawn; --icons DIR draws it as terminals do\n"
            "2: icon FIFO.ICN not drawn; --icons DIR draws it as terminals do\n");
}

TEST(Images, AnIconButtonIsItsIconInItsFrameAndKeepsItsLabelWithoutIt) {
  TempTree icons;
  icons.write("TINY.ICN", kTinyIcon);
  // Plain faces, bevel 1, labels in colour 14 at the centre. The icon's button is asked for
  // at (20,20)-(200,200); the button without its icon and the one without any are of no size.
  const auto p = rendered(
      "!|1B00000200OW010E000F080700000F07\r\n"
      "!|1U0K0K5K5K0000TINY<><>x\r\n"
      "!|1U2S2S2S2S0000NONE<>Hi<>x\r\n"
      "!|1U5K5K5K5K0000<>Hi<>x\r\n",
      icons.root());
  EXPECT_EQ(pixel(*p, 20, 20), 15);
  EXPECT_EQ(pixel(*p, 22, 21), 9);
  EXPECT_EQ(pixel(*p, 21, 19), 15);  // the bevel around the icon
  EXPECT_EQ(pixel(*p, 21, 22), 8);
  EXPECT_EQ(pixel(*p, 23, 20), 8);
  EXPECT_EQ(pixel(*p, 30, 30), 0);  // the icon, not the rectangle asked for, is the face
  const auto label_pixels = [&](int x, int y) {
    int count = 0;
    for (int dy = -12; dy <= 12; ++dy)
      for (int dx = -16; dx <= 16; ++dx) count += pixel(*p, x + dx, y + dy) == 14 ? 1 : 0;
    return count;
  };
  EXPECT_GT(label_pixels(100, 100), 10);
  EXPECT_EQ(label_pixels(200, 200), 0);
  EXPECT_EQ(warnings_of(*p), "3: icon NONE.ICN not found in " + icons.root() + "; not drawn\n");
}

}  // namespace
}  // namespace quorval::view
