// The icons from a sysop's folder of real files: found in any case, put and copied, missing,
// short, or not files at all (a folder, a FIFO), and icon buttons with and without theirs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_tree.h"
#include "view/render_fixture.h"

namespace quorval::view {
namespace {

using testing::TempTree;

TEST(IconFolder, AnIconPastTheViewportsBottomIsNeitherDrawnNorCopied) {
  TempTree icons;
  icons.write("TINY.ICN", kTinyIcon);
  // Viewport (0,0)-(99,99): the 3 x 2 icon at (0,98) ends on its bottom row; at (10,99) it would
  // end past it, and so does not reach the clipboard for the |1P at (20,99) either.
  const auto p =
      rendered("!|v00002R2R|1I002Q00000TINY|1I0A2R00100TINY|1P0K2R000\r\n", icons.root());
  EXPECT_EQ(pixel(*p, 1, 99), 6);
  EXPECT_EQ(pixel(*p, 10, 99), 0);
  EXPECT_EQ(pixel(*p, 20, 99), 0);
  EXPECT_EQ(warnings_of(*p),
            "1: |1I icon TINY (3 x 2) at (10,99) would reach past the viewport's bottom edge; "
            "the terminal draws none of it\n"
            "1: |1P puts the clipboard's image, but the clipboard holds none; nothing drawn\n");
}

TEST(IconFolder, IconsComeFromTheirFolderInAnyCaseAndOntoTheClipboard) {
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

TEST(IconFolder, AnIconThatCannotBeDrawnIsWarnedAboutOnceAndThePictureGoesOn) {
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
                "SHORT.ICN (3 x 2) is cut short after 1 of its rows; drew those\n" + "2: icon " +
                path + "EMPTY.ICN is too short to hold its size; not drawn\n" + "2: icon " + path +
                "FOLDER.ICN cannot be read: Is a directory; not drawn\n" + "2: icon " + path +
                "FIFO.ICN cannot be read: not a regular file; not drawn\n");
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

TEST(IconFolder, AnIconButtonIsItsIconInItsFrameAndKeepsItsLabelWithoutIt) {
  TempTree icons;
  icons.write("TINY.ICN", kTinyIcon);
  // Plain faces, bevel 1, labels in colour 14 at the centre. The icon's button is asked for
  // at (20,20)-(200,200); the button without its icon and the one without any are of no size,
  // and both keep their labels.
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
  EXPECT_GT(label_pixels(200, 200), 10);
  EXPECT_EQ(warnings_of(*p), "3: icon NONE.ICN not found in " + icons.root() + "; not drawn\n");
}

}  // namespace
}  // namespace quorval::view
