// Drawing whole files: the commands the borders use, and bad input, which must never crash or
// hang, is drawn as far as it goes and warned about.
#include "view/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "support/sanitizers.h"
#include "view/render_fixture.h"

namespace quorval::view {
namespace {

// A number from 0 to 1295 as a command's two base-36 digits.
std::string mega_digits(int v) {
  constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return std::string{kDigits[v / 36], kDigits[v % 36]};
}

// A file, and the colour one of its pixels must have once it is drawn, with no warning.
struct PixelCase {
  std::string name, file;
  int x, y, colour;
};

void expect_pixels(std::span<const PixelCase> cases) {
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = rendered(c.file);
    EXPECT_EQ(pixel(*p, c.x, c.y), c.colour);
    EXPECT_EQ(warnings_of(*p), "");
  }
}

TEST(Render, ButtonOfTheFirstBorderWithBevelSunkenEdgeChiselAndRecess) {
  // Border 1's left "Continue" button: face (26,20)-(118,43), bevel 4, recess around it.
  const auto p =
      rendered("!|1B0000020PW8040F000F080700000F07000000|1U0Q0K3B180000<>Continue<>\r\n");
  const struct {
    int x, y, colour;
  } pixels[] = {
      {20, 14, 7},  {21, 14, 8},  {20, 15, 8},  {124, 30, 15}, {60, 49, 15},
      {124, 49, 7}, {21, 15, 0},  {123, 48, 0},  // recess and outline
      {22, 16, 7},  {23, 16, 15}, {22, 17, 15}, {25, 19, 7},   {122, 16, 7},
      {122, 17, 8}, {60, 47, 8},  {122, 47, 7}, {22, 47, 7},                  // bevel and mitres
      {26, 20, 7},  {27, 20, 8},  {26, 21, 8},  {118, 30, 15}, {60, 43, 15},  // sunken edge
      {29, 22, 8},  {115, 22, 8}, {29, 41, 8},  {30, 23, 15},  {115, 41, 15},
      {114, 30, 8}, {60, 40, 8},  {60, 41, 15}, {30, 30, 15},  // chisel
      {31, 30, 7},  {100, 26, 7},                              // face
  };
  for (const auto& px : pixels) EXPECT_EQ(pixel(*p, px.x, px.y), px.colour) << px.x << "," << px.y;
  EXPECT_EQ(warnings_of(*p), "");
}

// A label in a stroked font is centred on the face by its box from the capitals' top to the
// descenders' depth: where the terminals draw "Continue Qj" on a face from y = 5 to 40.
TEST(Render, StrokedLabelsLieWhereTheTerminalsCentreThem) {
  const struct {
    const char* font;  // |Y's parameters
    int x0, x1, y0, y1;
  } cases[] = {
      {"01000100", 104, 208, 16, 32}, {"03000200", 103, 211, 15, 33}, {"08000200", 92, 222, 16, 34},
      {"02000400", 128, 188, 19, 27}, {"04000100", 112, 201, 16, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    const auto p = rendered(std::string("!|1B0000020QPI030E0F0B080300040F07000000|Y") + c.font +
                            "|1U0K058C150000<>Continue Qj<>\r\n");
    int x0 = kScreenWidth, x1 = -1, y0 = kScreenHeight, y1 = -1;
    for (int y = 8; y < 37; ++y) {
      for (int x = 25; x < 295; ++x) {
        if (pixel(*p, x, y) != 14) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    EXPECT_NEAR(x0, c.x0, 1);
    EXPECT_NEAR(x1, c.x1, 1);
    EXPECT_NEAR(y0, c.y0, 1);
    EXPECT_NEAR(y1, c.y1, 1);
  }
}

// A stroked label's box is centred on the face from its capitals' top to its descenders'
// depth; where the style adjusts the centring and the label has a letter that hangs below the
// line (g j p q y, and Q in every font), the box reaches a descender's depth lower, and the
// label sits higher: 3 pixels in font 1 at size 3 on a face 50 high, as in the terminals.
// Commas and underscores do not count.
TEST(Render, StrokedLabelsWithDescendersSitHigherWhenTheCentringIsAdjusted) {
  const auto top_of = [](const std::string& flags, const std::string& label) {
    const auto p =
        rendered("!|1B000002" + flags + "050F000F080700000F07000000|Y01000300|1U0A028M1G0000<>" +
                 label + "<>\r\n");
    for (int y = 2; y < 52; ++y) {
      for (int x = 11; x < 309; ++x) {
        if (pixel(*p, x, y) == 15) return y;
      }
    }
    return -1;
  };
  const std::string adjusted = "06WW", plain = "00LC";
  const int top = top_of(adjusted, "Hx");
  ASSERT_GT(top, 2);
  EXPECT_EQ(top_of(plain, "Hx"), top);
  EXPECT_EQ(top_of(adjusted, "Hg"), top - 3);
  EXPECT_EQ(top_of(adjusted, "Hy"), top - 3);
  EXPECT_EQ(top_of(adjusted, "HQ"), top - 3);
  EXPECT_EQ(top_of(plain, "Hg"), top);
  EXPECT_EQ(top_of(adjusted, "H,_"), top);
}

// A stroked label's box runs from as high as the font draws its H (two pixels higher in fonts 7
// to 10) down to the baseline, or to a descender's depth below it where the centring is
// adjusted and the label has a letter that hangs below the line; the box's middle is the face's,
// rounded up. The H's top as the terminal draws each label on a face from y = 20, by the face's
// height: the face's parity, the font and its size all move it. (Font 10's stand-in is hollow,
// its ink a pixel inside its glyphs' box, so it is left out here.)
TEST(Render, StrokedLabelsAreCentredByTheCapitalsTheFontDraws) {
  const struct {
    const char* font;  // |Y's parameters
    int height;
    const char* label;
    bool adjusted;
    int top;  // below the face's top
  } cases[] = {
      {"01000500", 47, "Hg", true, 4},  {"01000500", 48, "Hx", false, 9},
      {"03000600", 60, "Hg", true, 6},  {"03000600", 59, "Hg", false, 11},
      {"05000400", 44, "Hx", true, 11}, {"05000400", 43, "Hg", true, 4},
      {"06000300", 33, "Hg", true, 6},  {"02000400", 16, "Hg", true, 3},
      {"07000400", 37, "Hx", false, 8}, {"07000400", 52, "Hg", true, 12},
      {"08000100", 27, "Hx", true, 8},  {"09000200", 43, "Hx", false, 8},
      {"09000200", 42, "Hg", true, 4},  {"08000100", 28, "Hg", true, 6},
      {"06000300", 46, "Hx", false, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.label + " " + std::to_string(c.height));
    const int y0 = 20;
    const auto p = rendered(std::string("!|1B000002") + (c.adjusted ? "06WW" : "00LC") +
                            "020F000E080700000F07000000|Y" + c.font + "|1U0A" + mega_digits(y0) +
                            "8M" + mega_digits(y0 + c.height) + "0000<>" + c.label + "<>\r\n");
    int top = -1;
    for (int y = 0; y < y0 + c.height && top < 0; ++y) {
      for (int x = 10; x < 310; ++x) {
        if (pixel(*p, x, y) == 15) {
          top = y;
          break;
        }
      }
    }
    EXPECT_EQ(top - y0, c.top);
  }
}

// A label above its button has its capitals' bottom row seven pixels above the bevel, and twice
// a descender higher where the centring is adjusted and the label hangs below the line; below
// the button its capitals' top row lies two pixels below the bevel; beside it the label keeps
// 8 pixels from the bevel and sits a little below the face's middle, half a descender lower
// where the label hangs below the line and the centring is not adjusted. A button without a
// bevel keeps these distances from a frame a pixel around its face. Where the terminal draws
// "Hx" and "Hg" in font 4 at size 2 by a face 16 wide at (300, 150): the ink's top, below the
// face's top, and beside the face, how far the ink's right edge lies left of the face.
TEST(Render, LabelsAroundAButtonKeepTheTerminalsDistances) {
  const struct {
    const char* orientation;
    const char* bevel;
    bool adjusted;
    const char* label;
    int height, top, right;
  } cases[] = {
      {"00", "00", false, "Hx", 27, -22, 0}, {"00", "05", false, "Hx", 27, -26, 0},
      {"00", "05", true, "Hg", 27, -34, 0},  {"00", "00", true, "Hg", 27, -30, 0},
      {"04", "00", false, "Hx", 27, 29, 0},  {"04", "05", true, "Hg", 27, 33, 0},
      {"01", "05", false, "Hx", 28, 7, 15},  {"01", "05", false, "Hg", 28, 9, 15},
      {"01", "05", true, "Hg", 28, 7, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.orientation) + " " + c.bevel + " " + c.label);
    const int x0 = 300, y0 = 150;
    const auto p = rendered(
        std::string("!|1B0000") + c.orientation + (c.adjusted ? "06WW" : "00LC") + c.bevel +
        "0F000E080700000F07000000|Y04000200|1U" + mega_digits(x0) + mega_digits(y0) +
        mega_digits(x0 + 16) + mega_digits(y0 + c.height) + "0000<>" + c.label + "<>\r\n");
    int top = kScreenHeight, right = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (pixel(*p, x, y) != 15) continue;
        top = std::min(top, y);
        right = std::max(right, x);
      }
    }
    EXPECT_EQ(top - y0, c.top);
    if (c.right != 0) {
      EXPECT_EQ(x0 - right, c.right);
    }
  }
}

// A button lies as far again from the viewport's corner as the corner lies from the screen's, as
// SyncTERM draws it; a bevel of no size is a pixel's ring around the face and, in SyncTERM,
// another over the face's edge. Face (10, 10)-(99, 49) in a viewport from (30, 10): at
// (70, 30)-(159, 69).
TEST(Render, ButtonsInAViewportAndBevelsOfNoSizeLieWhereSyncTermDrawsThem) {
  const std::string style = "!|1B00000200LC030F00090801000000010F0000";
  const auto moved = rendered(style + "|v0U0AHR9G|1U0A0A2S1E0000<><>\r\n");
  const struct {
    int x, y, colour;
  } in_viewport[] = {{70, 30, 1},  {159, 69, 1}, {69, 40, 9},
                     {160, 40, 8}, {40, 20, 0},  {100, 40, 1}};
  for (const auto& px : in_viewport)
    EXPECT_EQ(pixel(*moved, px.x, px.y), px.colour) << px.x << "," << px.y;
  const auto flat = rendered("!|1B00000200LC000F00090801000000010F0000|1U0A0A2S1E0000<><>\r\n");
  const struct {
    int x, y, colour;
  } no_size[] = {{9, 20, 9}, {10, 20, 9}, {11, 20, 1}, {100, 20, 8}, {99, 20, 8}, {98, 20, 1},
                 {50, 9, 9}, {50, 10, 9}, {50, 11, 1}, {50, 50, 8}, {50, 49, 8}, {50, 48, 1}};
  for (const auto& px : no_size)
    EXPECT_EQ(pixel(*flat, px.x, px.y), px.colour) << px.x << "," << px.y;
}

// A label set to a side keeps 10 pixels less the bevel's size from the face's edge whatever the
// size, a bevel of no size counting as one of a pixel, as SyncTERM draws it: "Left" in font 1
// at size 2 on a face from x 10 to 60, its ink from the face's left edge or to its right edge.
TEST(Render, LabelsSetToASideKeepTenPixelsLessTheBevelOfAnySize) {
  const struct {
    const char* flags2;
    const char* bevel;
    int left, right;
  } cases[] = {{"08", "00", 9, -1}, {"08", "01", 9, -1}, {"08", "05", 5, -1},
               {"0G", "00", -1, 11}, {"0G", "01", -1, 11}, {"0G", "05", -1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flags2) + " " + c.bevel);
    const auto p = rendered(std::string("!|1B00000200LC") + c.bevel + "0F000E080500" + c.flags2 +
                            "0B07000000|Y01000200|1U0A0A1P0Y0000<>Left<>\r\n");
    int x0 = kScreenWidth, x1 = -1;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (pixel(*p, x, y) != 15) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
    }
    if (c.left >= 0) {
      EXPECT_EQ(x0 - 10, c.left);
    } else {
      EXPECT_EQ(60 - x1, c.right);
    }
  }
}

// An oval pie whose end comes before its start is its two sides alone, with no arc and no
// fill, as SyncTERM draws it; the other way round it is whole. The pie of radii 45 and 30 at
// (570, 125) from 200 to 10 degrees, and from 10 to 200.
TEST(Render, AnOvalPieWhoseEndComesBeforeItsStartIsItsSidesAlone) {
  const auto sides = rendered("!|c0F|S0104|iFU3H5K0A190U\r\n");
  const struct {
    int x, y, colour;
  } pixels[] = {{614, 120, 15}, {527, 136, 15}, {570, 125, 15},
                {570, 155, 0},  {570, 140, 0},  {525, 125, 0}, {570, 110, 0}};
  for (const auto& px : pixels)
    EXPECT_EQ(pixel(*sides, px.x, px.y), px.colour) << px.x << "," << px.y;
  const auto whole = rendered("!|c0F|S0104|iFU3H0A5K190U\r\n");
  EXPECT_EQ(pixel(*whole, 570, 110), 4);
  EXPECT_EQ(pixel(*whole, 570, 95), 15);
}

// A pie's side runs from its centre to the ellipse's point at its angle rounded down across and
// up alike, so that a side leaning left or down lies a pixel further out than the nearest
// pixels would put it: pixels, from the centre, that the terminals light and leave dark along
// the sides of hollow pies of radius 87.
TEST(Render, APiesSidesEndWhereTheTerminalsEndThem) {
  const struct {
    const char* angles;  // |I's start and end
    std::vector<std::pair<int, int>> lit, dark;
  } cases[] = {
      {"454Z", {{-74, -34}, {-70, -32}, {-67, -30}}, {{-75, -35}, {-71, -33}, {-68, -32}}},
      {"8C14", {{66, -43}, {61, -40}, {55, -36}}, {{67, -43}, {61, -39}, {55, -35}}},
      {"511Z", {{-43, 1}, {-38, 1}}, {{-43, 0}, {-38, 0}}},
  };
  const int cx = 320, cy = 175;  // "8W4V"
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angles);
    const auto p = rendered(std::string("!|c0F|S0000|I8W4V") + c.angles + "2F\r\n");
    for (const auto& [x, y] : c.lit) EXPECT_EQ(pixel(*p, cx + x, cy + y), 15) << x << "," << y;
    for (const auto& [x, y] : c.dark) EXPECT_EQ(pixel(*p, cx + x, cy + y), 0) << x << "," << y;
  }
}

// An oval is stepped as the terminals step it: across while its curve is flatter than 45
// degrees, then down, each step to whichever of its two pixels the ellipse's equation puts
// nearer the curve; a radius of 0 is drawn as 1. The terminals' filled ovals (outline "#",
// fill "+") centred at (320, 175), row by row from the top, one pixel round them.
TEST(Render, OvalsStepToThePixelNearerTheCurveAndARadiusOfNoneIsOne) {
  const struct {
    const char* radii;  // |o's x and y radius
    int x_radius, y_radius;
    std::vector<std::string> rows;
  } cases[] = {
      {"0802", 8, 2,
       {"...................", ".....#########.....", "..###+++++++++###..",
        ".#+++++++++++++++#.", "..###+++++++++###..", ".....#########.....",
        "..................."}},
      {"0904", 9, 4,
       {".....................", "......#########......", "....##+++++++++##....",
        "..##+++++++++++++##..", ".#+++++++++++++++++#.", ".#+++++++++++++++++#.",
        ".#+++++++++++++++++#.", "..##+++++++++++++##..", "....##+++++++++##....",
        "......#########......", "....................."}},
      {"0200", 2, 0, {".......", "..###..", ".#+++#.", "..###..", "......."}},
      {"0003", 0, 3,
       {".....", "..#..", ".#+#.", ".#+#.", ".#+#.", ".#+#.", ".#+#.", "..#..", "....."}},
  };
  const int cx = 320, cy = 175;  // "8W4V"
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radii);
    const auto p = rendered(std::string("!|c0F|S010C|o8W4V") + c.radii + "\r\n");
    const int width = std::max(c.x_radius, 1) + 1, height = std::max(c.y_radius, 1) + 1;
    std::vector<std::string> rows;
    for (int y = cy - height; y <= cy + height; ++y) {
      std::string row;
      for (int x = cx - width; x <= cx + width; ++x) {
        const int colour = pixel(*p, x, y);
        row += colour == 15 ? '#' : colour == 12 ? '+' : colour == 0 ? '.' : '?';
      }
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.rows);
  }
}

// On a face that is the clipboard's image a label with a letter hanging below the line sits a
// pixel lower than on any other face, on the face and above it alike: the terminals' top row of
// labels in the 8 x 8 font on a clipboard face 60 x 17 (a blue bar framed in yellow), and on a
// plain face of that size, from the face's top.
TEST(Render, LabelsThatHangBelowTheLineSitAPixelLowerOnTheClipboardsFace) {
  const struct {
    const char* flags;  // |1B's flags: 0001 the clipboard's face, 0074 a plain one
    const char* place;  // |1B's label place: 02 on the face, 00 above it
    const char* label;
    int top;
  } cases[] = {
      {"0001", "02", "AB", 5}, {"0001", "02", "Ag", 6}, {"0074", "02", "Ag", 5},
      {"0074", "02", "AB", 5}, {"0001", "00", "Ag", -12},
  };
  const int x0 = 100, y0 = 100;  // "2S2S", the face to (159, 116): "4G39"
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + " " + c.place + " " + c.label);
    const auto p = rendered(std::string("!|S0101|B008C1N8S|c0E|R008C1N8S|1C008C1N8S0|Y00000100") +
                            "|1B0000" + c.place + c.flags + "000F000A080500000B07000000|1U2S2S" +
                            "4G390000<>" + c.label + "<>\r\n");
    int top = 1000;
    for (int y = y0 - 30; y < y0 + 17 && top == 1000; ++y) {
      for (int x = x0; x < x0 + 60; ++x) {
        if (pixel(*p, x, y) == 15) top = y - y0;
      }
    }
    EXPECT_EQ(top, c.top);
  }
}

// After horizontal text the drawing position moves on as far as the pen went; the terminals'
// "WWWWWWW" twice and "HHH" in font 1 at size 1 from x = 10 end at x = 230. After vertical
// text it stays, so a second text is drawn over the first.
TEST(Render, TextMovesTheDrawingPositionAsTheTerminalsDo) {
  const auto across = rendered("!|c0F|Y01000100|m0A0A|TWWWWWWW|TWWWWWWW|THHH\r\n");
  int last = -1;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixel(*across, x, y) != 0) last = std::max(last, x);
    }
  }
  EXPECT_NEAR(last, 230, 1);
  const auto twice = rendered("!|c0F|Y01010100|m1E9C|TWWWWWWW|TWWWWWWW\r\n");
  const auto once = rendered("!|c0F|Y01010100|m1E9C|TWWWWWWW\r\n");
  EXPECT_EQ(twice->canvas.pixels, once->canvas.pixels);
}

// A vertical text in the bitmap font fills the cells left of x from y down, as the terminals
// draw it: solid blocks at (20,150), (74,150) and (158,10) in sizes 1 to 3, beside one across.
TEST(Render, VerticalBitmapTextHangsBelowItsPositionLeftOfIt) {
  const struct {
    const char* text;  // |Y's parameters and |@'s
    int x0, y0, x1, y1;
  } cases[] = {
      {"00010100|@0K46\xDB", 12, 150, 19, 157},
      {"00010200|@2246\xDB\xDB\xDB", 58, 150, 73, 197},
      {"00010300|@4E0A\xDB\xDB", 134, 10, 157, 57},
      {"00000200|@5A46\xDB\xDB", 190, 150, 221, 165},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto p = rendered(std::string("!|c0F|Y") + c.text + "\r\n");
    int x0 = kScreenWidth, x1 = -1, y0 = kScreenHeight, y1 = -1, lit = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (pixel(*p, x, y) == 0) continue;
        ++lit;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    EXPECT_EQ(std::make_pair(x0, y0), std::make_pair(c.x0, c.y0));
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(c.x1, c.y1));
    EXPECT_EQ(lit, (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1));
    EXPECT_EQ(warnings_of(*p), "");
  }
}

// The lines of a text block lie one under another, the font's height and 3 pixels apart; a
// justified line spreads its words to the block's right edge; after |1E a line draws nothing.
TEST(Render, TextBlockLinesOneUnderAnother) {
  const auto p = rendered(
      "!|c0E|1T0A0A5A2S00|1t0\xDB\xDB|1t1\xDB  \xDB|1t0\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"
      "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB|1E|1t0\xDB\r\n");
  const struct {
    int x, y, colour;
  } pixels[] = {
      {10, 10, 14},  {25, 17, 14},  {26, 10, 0},   {10, 18, 0},  // the first line at the top
      {10, 21, 14},  {17, 28, 14},  {18, 21, 0},                 // the next 11 pixels lower
      {182, 21, 0},  {183, 21, 14}, {190, 28, 14},               // its last word at the right edge
      {209, 32, 14}, {210, 32, 0},                               // a long line is not cut
      {10, 43, 0},                                               // nothing after the end
  };
  for (const auto& px : pixels) EXPECT_EQ(pixel(*p, px.x, px.y), px.colour) << px.x << "," << px.y;
  EXPECT_EQ(warnings_of(*p), "");
}

// The hotkey's letter underlined or highlighted in the underline colour (yellow) when the style
// asks, and a selected button in inverted colours, where the terminals draw them.
TEST(Render, ButtonHotkeysAndSelectedButtons) {
  const auto p = rendered(
      "!|*|S0101|B0000HZ9Q\r\n"
      "!|1B0000020268020F000F080700000E07000000|1U0A0K2S161V00<>Continue<>\r\n"
      "!|1B00000200LC020F000F080700020E07000000|1U3C0K4U161V00<>Continue<>\r\n"
      "!|1B00000200LC020F000F080700000E07000000|1U5K2S763C1V10<>Continue<>\r\n");
  const struct {
    int x, y, colour;
  } pixels[] = {
      {23, 36, 14},  {29, 36, 14},  {22, 36, 7},  {30, 36, 7},  // the underline under the C
      {115, 28, 14},                                            // the highlighted C
      {205, 105, 8}, {240, 120, 7}, {240, 98, 0},               // the selected face and bevel
  };
  for (const auto& px : pixels) EXPECT_EQ(pixel(*p, px.x, px.y), px.colour) << px.x << "," << px.y;
}

// A label set to the face's left or right side lies 10 pixels inside the bevel's outer edge
// (20 with a chisel), or against a face with no bevel: the terminals agree on the bevel of 3,
// and SyncTERM's places the others (RIPtermJS keeps 7 pixels inside the face whatever its edge).
TEST(Render, LabelsSetToASideLieInsideTheBevel) {
  const struct {
    const char *flags, *flags2;  // |1B's flags and bevel size, and its second flags
    int x0, x1;                  // the label's two blocks on the face from x 10 to 149
  } cases[] = {
      {"007600", "08", 10, 25},   {"00LE03", "08", 17, 32},  {"00LM03", "08", 27, 42},
      {"007600", "0G", 134, 149}, {"00LE03", "0G", 127, 142}, {"00LM03", "0G", 117, 132},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + " " + c.flags2);
    const auto p = rendered(std::string("!|Y00000100|1B000002") + c.flags + "0E000F080500" +
                            c.flags2 + "0B07000000|1U0A08460S0000<>\xDB\xDB<>\r\n");
    int x0 = kScreenWidth, x1 = -1;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (pixel(*p, x, y) != 14) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
    }
    EXPECT_EQ(x0, c.x0);
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(warnings_of(*p), "");
  }
}

TEST(Render, BevelWiderThanItsButtonIsDrawnWhole) {
  // A face of 20 x 10 at (100, 100) in a bevel of 36: bright 15, dark 8, corners 7.
  const auto p = rendered("!|1B0000020PW8100F000F080700000F07000000|1U2S2S3C320000<><>\r\n");
  const struct {
    int x, y, colour;
  } pixels[] = {
      {70, 105, 15}, {64, 105, 15}, {63, 105, 0},   // the left side, out to its last ring
      {150, 105, 8}, {155, 105, 8}, {156, 105, 0},  // the right side
      {110, 70, 15}, {110, 140, 8},                 // above and below
      {64, 64, 7},   {155, 145, 7}, {80, 80, 7},    // mitres
      {79, 80, 15},  {81, 80, 15},  {80, 81, 15},   // beside a mitre: side and top
  };
  for (const auto& px : pixels) EXPECT_EQ(pixel(*p, px.x, px.y), px.colour) << px.x << "," << px.y;
}

// A button of no width or no height still gets its face, the two rows or columns about its
// one edge, and its bevel, as the terminals draw it: (40, 30)-(40, 120) with a bevel of 2, bright
// 12, dark 8, corners 7 and surface 6, and (300, 30)-(400, 30) with a plain face alone.
TEST(Render, ButtonsOfNoWidthOrHeightGetTheirFaceAndBevel) {
  const auto p = rendered(
      "!|1B00000200LC020F000C080600000E07000000|1U140U143C0000\r\n"
      "!|1B0000020074020F000C080600000E07000000|1U8C0UB40U0000\r\n");
  const struct {
    int x, y, colour;
  } pixels[] = {
      {38, 60, 12}, {39, 60, 12}, {40, 60, 8},  {41, 60, 8},  {37, 60, 0},  {42, 60, 0},  // sides
      {38, 28, 7},  {39, 28, 12}, {40, 28, 12}, {41, 28, 7},  {39, 29, 7},  {40, 29, 7},  // top
      {38, 121, 7}, {39, 121, 8}, {40, 120, 7}, {40, 122, 0},                             // bottom
      {300, 29, 6}, {399, 30, 6}, {350, 28, 0}, {350, 31, 0}, {400, 30, 0},  // the flat face
  };
  for (const auto& px : pixels) EXPECT_EQ(pixel(*p, px.x, px.y), px.colour) << px.x << "," << px.y;
}

// Font 10 is a hollow face: a fill seeded inside the stroke of a letter stays there.
TEST(Render, AFillInsideABoldLetterStaysInIt) {
  const std::string letter = "!|c0F|Y0A000400|@0A0Al\r\n";
  const auto drawn = rendered(letter);
  const int row = 60;
  int left = -1;
  for (int x = 0; x < 100 && left < 0; ++x) {
    if (pixel(*drawn, x, row) == 15) left = x;
  }
  ASSERT_GE(left, 0);
  ASSERT_EQ(pixel(*drawn, left + 1, row), 0) << "the stroke's inside is not drawn";
  const auto filled =
      rendered(letter + "!|S0104|F" + mega_digits(left + 1) + mega_digits(row) + "0F\r\n");
  EXPECT_EQ(pixel(*filled, left + 1, row), 4);
  EXPECT_EQ(pixel(*filled, 300, 200), 0);
  EXPECT_EQ(pixel(*filled, left - 1, row), 0);
}

// A filled polygon in colour 0 has no outline: its fill reaches the edge, and a thin one laid
// over a red frame keeps the frame whole for a later fill, which stays inside it. Every other
// drawing, an unfilled polygon among them, does draw in colour 0.
TEST(Render, AFilledPolygonInColourZeroHasNoOutline) {
  const std::string frame = "!|c0C|R0A0A1E1E|S010C|c00|";
  const PixelCase cases[] = {
      {"the fill reaches the edge", frame + "p040A0A1E0A1E0B0A0B\r\n", 10, 10, 12},
      {"a later fill stays inside the frame", frame + "p040A0A1E0A1E0B0A0B|S0102|F0U0U0C\r\n", 30,
       5, 0},
      {"and fills it", frame + "p040A0A1E0A1E0B0A0B|S0102|F0U0U0C\r\n", 30, 30, 2},
      {"in another colour the outline is drawn",
       "!|c0C|R0A0A1E1E|S010C|c01|p040A0A1E0A1E0B0A0B\r\n", 10, 10, 1},
      {"an unfilled polygon in colour 0 is drawn", frame + "P040A0A1E0A1E0B0A0B\r\n", 10, 10, 0},
  };
  expect_pixels(cases);
}

// The terminals cut a straight line where it crosses twice the viewport's corner: in the
// viewport (100,50)-(500,300) a line shows only from x 200 and y 100 on, drawn from where it is
// cut, and so do a rectangle's sides; a circle is clipped to the viewport itself.
TEST(Render, StraightLinesAreClippedFromTwiceTheViewportsCorner) {
  const std::string viewport = "!|*|v2S1EDW8C|c0F|";
  const std::string line = viewport + "L0000B46Y\r\n";       // (100,50)-(500,300) on the screen
  const std::string reversed = viewport + "LB46Y0000\r\n";   // the same line from its lower end
  const std::string rectangle = viewport + "R0A0AAU6O\r\n";  // (110,60)-(490,290)
  const PixelCase cases[] = {
      {"a line enters at x 200", line, 200, 112, 15},
      {"on the row of its crossing", line, 200, 113, 0},
      {"and not before", line, 199, 112, 0},
      {"nor inside the viewport left of x 200", line, 150, 81, 0},
      {"it reaches the viewport's corner", line, 500, 300, 15},
      {"a line drawn from its lower end enters there too", reversed, 200, 112, 15},
      {"a rectangle's right side shows from y 100", rectangle, 490, 100, 15},
      {"not above", rectangle, 490, 99, 0},
      {"its bottom from x 200", rectangle, 200, 290, 15},
      {"not left of it", rectangle, 199, 290, 0},
      {"its left side not at all", rectangle, 110, 200, 0},
      {"its top not at all", rectangle, 300, 60, 0},
      {"a circle above y 100 is drawn", viewport + "C5K3H2S\r\n", 300, 98, 15},
  };
  expect_pixels(cases);
}

// A thick circle or arc is drawn as thick lines are: in the viewport (20,20)-(600,300) it shows
// only from x 40 and y 40 on, where a thin one is clipped to the viewport itself; and it is
// drawn over white in its own colour whatever the write mode.
TEST(Render, ThickArcsAreDrawnAsThickLines) {
  const std::string viewport = "!|*|v0K0KGO8C|c0F|";
  const std::string about_40_40 = viewport + "=00000003|C0K0K0U\r\n";
  const std::string white = "!|*|S010F|B0000HR9P|c0E|W01|=00000003|";
  const PixelCase cases[] = {
      // The circle of radius 30 about (140,140) on the screen: its left side at x 109 to 111.
      {"a thick circle inside the cut is drawn", viewport + "=00000003|C3C3C0U\r\n", 109, 140, 15},
      // About (40,40): its right side at x 69 to 71, its bottom at y 62 to 64.
      {"its right side below y 40", about_40_40, 70, 45, 15},
      {"not above", about_40_40, 70, 35, 0},
      {"its bottom right of x 40", about_40_40, 45, 64, 15},
      {"not left of it", about_40_40, 35, 64, 0},
      {"nor its top", about_40_40, 55, 20, 0},
      {"a thin circle is drawn above y 40", viewport + "C0K0K0U\r\n", 55, 20, 15},
      {"a thick circle over white in XOR", white + "C2S2S14\r\n", 60, 100, 14},
      {"a thick arc too", white + "A2S2S002I14\r\n", 140, 99, 14},
  };
  expect_pixels(cases);
}

// An oval's or a pie's fill is clipped to the viewport's right and bottom edges alone, as
// SyncTERM fills it: about a point on the viewport's left or top edge, it reaches past it, and
// an oval's covers there the pixels of its outline, which is clipped.
TEST(Render, OvalAndPieFillsReachPastTheViewportsLeftAndTopEdges) {
  const std::string viewport = "!|v281O5K3W|c0F|S0102|";  // (80,60)-(200,140)
  const PixelCase cases[] = {
      {"a filled oval about (80,90), left of the viewport", viewport + "o000U140P\r\n", 55, 90, 2},
      {"over its outline's pixels there", viewport + "o000U140P\r\n", 40, 90, 2},
      {"and a whole turn's pie the same", viewport + "i000U00A0140P\r\n", 40, 90, 2},
      {"its outline inside the viewport", viewport + "o000U140P\r\n", 120, 90, 15},
      {"one about (200,100), inside it", viewport + "o3C140U0K\r\n", 190, 100, 2},
      {"not right of it", viewport + "o3C140U0K\r\n", 215, 100, 0},
      {"one about (140,140), not below it", viewport + "o1O280U0K\r\n", 140, 150, 0},
      {"a pie about (360,50), above its viewport", "!|v8C1EBO46|S0109|I1O0000500U\r\n", 360,
       35, 9},
      {"an oval pie about (300,270), left of its viewport", "!|v8C64BO96|S0104|i001E2I7I1419\r\n",
       280, 270, 4},
  };
  expect_pixels(cases);
}

// A fill is drawn over whatever the write mode: on a blue bar in xor mode, a bar, a filled
// oval, a pie and a filled polygon in red stay red, and a pattern's clear bits black, as
// SyncTERM draws them (both terminals so draw a pie).
TEST(Render, FillsAreDrawnOverInEveryWriteMode) {
  const std::string blue = "!|S0101|B00008C5K|W01|S0104|c0E|";
  const PixelCase cases[] = {
      {"a bar", blue + "B0K0K3C28\r\n", 70, 50, 4},
      {"a filled oval", blue + "o5K1E1E0U\r\n", 200, 50, 4},
      {"a pie", blue + "I285K003C1O\r\n", 90, 190, 4},
      {"a filled polygon", blue + "p036Y3C9Q506Y50\r\n", 260, 140, 4},
      {"a pattern's set bit", blue + "S0904|B5K46B46Y\r\n", 200, 150, 4},
      {"and its clear bit", blue + "S0904|B5K46B46Y\r\n", 202, 150, 0},
  };
  expect_pixels(cases);
}

// The write mode changes nothing that is drawn: SyncTERM draws every line, curve and text in
// its colour whatever it is (RIPtermJS draws lines, curves and the bitmap font's texts in it;
// stroked texts both draw in their colour). On a magenta bar, each drawn twice over in xor,
// or, and or not mode is as in copy mode, and light green.
TEST(Render, LinesCurvesAndTextsAreDrawnInTheirColourWhateverTheWriteMode) {
  const std::string bar = "!|S0105|B00000HR4Y|c0A|";
  const struct {
    std::string name, drawing;
  } drawings[] = {
      {"a line", "L0A0A5K0A"},
      {"a thick dotted rectangle", "=01000003|R0A1E5K3C"},
      {"a circle", "C5K5K0U"},
      {"an oval arc", "V7S1E005K0U0K"},
      {"a Bezier curve", "Z0A1E1E4Y2S0A3C4Y08"},
      {"a polyline", "l030A2S8C1E5K4Y"},
      {"a bitmap text", "Y00000100|@8C2SAb"},
      {"a stroked text", "Y01000200|@AK2SAb"},
  };
  for (const auto& d : drawings) {
    SCOPED_TRACE(d.name);
    const std::string twice = "|" + d.drawing + "|" + d.drawing + "\r\n";
    const auto copy = rendered(bar + "W00" + twice);
    EXPECT_GT(std::count(copy->canvas.pixels.begin(), copy->canvas.pixels.end(), 10), 10);
    for (const char* mode : {"W01", "W02", "W03", "W04"}) {
      SCOPED_TRACE(mode);
      EXPECT_TRUE(rendered(bar + mode + twice)->canvas.pixels == copy->canvas.pixels);
    }
  }
}

// Before any |S a fill is solid light grey, as SyncTERM fills it (RIPtermJS's is white): a
// later fill bounded by white then runs over it, as on SyncTERM's screen.
TEST(Render, FillsBeforeAnyFillStyleAreLightGrey) {
  const PixelCase cases[] = {
      {"a bar", "!|B5K1E7N3C\r\n", 220, 60, 7},
      {"a pie", "!|c02|I2S2S005K1E\r\n", 110, 90, 7},
      {"a filled oval", "!|o9C2S1E0U\r\n", 336, 100, 7},
      {"a fill bounded by white runs over them",
       "!|B5K1E7N3C|S0104|F00000F\r\n", 220, 60, 4},
  };
  expect_pixels(cases);
}

TEST(Render, FillPatternsFloodFillAndPalette) {
  const auto p = rendered(
      "!|S0901|B0008HI94\r\n"              // interleaved blue from (0,8)
      "!|c0C|R0A0A1414|S0103|F0F0F0C\r\n"  // a red frame filled with cyan
      "!|a0F04\r\n"
      "!|v00000000|S0104|B0000ZZZZ\r\n");  // no viewport: the bar is not drawn
  EXPECT_EQ(pixel(*p, 0, 8), 1);
  EXPECT_EQ(pixel(*p, 2, 8), 0);
  EXPECT_EQ(pixel(*p, 2, 9), 1);
  EXPECT_EQ(pixel(*p, 41, 20), 1);
  EXPECT_EQ(pixel(*p, 10, 10), 12);
  EXPECT_EQ(pixel(*p, 20, 20), 3);
  EXPECT_EQ(pixel(*p, 39, 39), 3);
  EXPECT_EQ(p->canvas.palette[15], 4);
  EXPECT_EQ(pixel(*p, 2, 8), 0);
  EXPECT_EQ(warnings_of(*p), "");
}

// Where an |E or a fill of the whole viewport drew last, with only styles set since, a fill
// whose border's colour is not among the viewport's takes the whole viewport without a search,
// and an |E finds nothing to erase. Each case gives the pixels a search gives, found with a
// pixel off the screen drawn at "%": in viewports too narrow to carry a fill down, in another
// write mode, in colour 0, with a colour of the viewport's as the border, and after what else
// changes the viewport.
TEST(Render, AFillWhereTheViewportHoldsOneFillAloneIsTheFillASearchFinds) {
  const struct {
    std::string name, scene;
  } cases[] = {
      {"the whole screen", "|S0102|E%|F0A0A0F"},
      {"a pattern in a viewport", "|v0A0A5050|S0903|E%|F05050F"},
      {"a viewport three pixels wide", "|v0A0A0C50|S0104|E%|F01050F"},
      {"a viewport two pixels wide", "|v0A0A0B50|S0104|E%|F00050F"},
      {"a viewport one pixel wide", "|v0A0A0A50|S0104|E%|F00050F"},
      {"after a fill of one row of one", "|v0A0A0A50|S0104|E|F00050F|S0102%|F000000"},
      {"a seed outside the viewport", "|v0A0A5050|S0104|E%|FZZZZ0F"},
      {"the erase's colour as the border", "|S0104|E%|F0A0A00"},
      {"colour 0", "|S0900|E%|F0A0A0F"},
      {"exclusive or", "|W01|S0B05|E%|F0A0A0F"},
      {"after two erases", "|S0106|E|E%|F0A0A0F"},
      {"styles between", "|E|S0103|c05|W02|=00000003|Q000102030405060708090A0B0C0D0E0F%|F0A0A0F"},
      {"after a fill of the whole screen", "|S0102|E|F0A0A0F|S0903%|F0A0A0F"},
      {"the colour of that fill as the border", "|S010F|E|F0A0A0E|S0102%|F0A0A0F"},
      {"the pattern's clear pixels as the border", "|S0903|E|F0A0A0F|S0104%|F0A0A00"},
      {"after a fill of part of the viewport", "|S0102|E|c0F|R05050A0A|F0K0K0F|S0103%|F0K0K0F"},
      {"an erase after a fill", "|S0102|E|F0A0A0F%|E"},
      {"text between", "|S0102|E\r\nAB\r\n!%|F0A0A07"},
      {"another viewport between", "|v0A0A5050|E|v0000HR9P%|F00000E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string drawn = "!|S0107|B0000HR9P|c0E|R05052020";
    std::string searched = drawn + c.scene + "\r\n", found = searched;
    searched.replace(searched.find('%'), 1, "|XZZZZ");
    found.erase(found.find('%'), 1);
    const auto by_search = rendered(searched);
    const auto without = rendered(found);
    EXPECT_EQ(without->canvas.pixels, by_search->canvas.pixels);
    EXPECT_EQ(warnings_of(*without), warnings_of(*by_search));
  }
}

// A channel in a box of colour 1 with teeth of one pixel above and below it: filling the
// channel finds every tooth at once, those above first, from the left. A fill that paints one
// colour keeps 492 runs waiting and drops every one more; a pattern with set bits in a colour
// other than 0 paints two, keeps one run fewer, and drops only the run that finds the list full.
TEST(Render, AFillOfTwoColoursDropsOnlyTheRunThatFindsItsListFull) {
  const std::string all_set = "|s7373737373737373";
  const struct {
    std::string name, style;
    int teeth, colour;
    std::vector<int> dropped;  // the teeth below left unfilled, from 1 at the left
  } cases[] = {
      {"solid, the list's worth", "|S0102", 246, 2, {}},
      {"solid, more", "|S0102", 250, 2, {243, 244, 245, 246, 247, 248, 249, 250}},
      {"a pattern in colour 0", "|S0200", 247, 0, {246, 247}},
      {"a pattern of clear bits alone", "|S0002", 247, 0, {246, 247}},
      {"a pattern of set bits alone", all_set + "02", 247, 2, {246, 247}},
      {"a pattern, the list's worth", "|S0202", 245, 2, {}},
      {"a pattern, one fewer than the solid fill's", "|S0202", 246, 2, {246}},
      {"a pattern, more", "|S0202", 250, 2, {242}},
      {"a pattern, many more", "|S020E", 299, 14, {193}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int x0 = 10, x1 = x0 + 2 * c.teeth + 2;
    std::string file = "!|S0101|B" + mega_digits(x0) + "2S" + mega_digits(x1) + "4I|c0F|L" +
                       mega_digits(x0) + "2S" + mega_digits(x1) + "2S|L" + mega_digits(x0) + "4I" +
                       mega_digits(x1) + "4I|L" + mega_digits(x0) + "2S" + mega_digits(x0) +
                       "4I|L" + mega_digits(x1) + "2S" + mega_digits(x1) + "4I\r\n";
    for (int x = x0 + 1; x < x1; x += 2) {
      file += "!|L" + mega_digits(x) + "2S" + mega_digits(x) + "3M|L" + mega_digits(x) + "3O" +
              mega_digits(x) + "4I\r\n";
    }
    file += "!" + c.style + "|F" + mega_digits(x0 + 2) + "3N0F\r\n";
    const auto p = rendered(file);
    std::vector<int> dropped;
    for (int k = 1; k <= c.teeth; ++k) {
      // Rows 104 and 136 are the patterns' set rows.
      EXPECT_EQ(pixel(*p, x0 + 2 * k, 104), c.colour) << "tooth " << k << " above";
      if (pixel(*p, x0 + 2 * k, 136) != c.colour) dropped.push_back(k);
    }
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(warnings_of(*p).empty(), c.dropped.empty()) << warnings_of(*p);
  }
}

TEST(Render, TextAndGraphicsChangeThePictureInTheFilesOrder) {
  const PixelCase cases[] = {
      {"graphics after an erase", "!|*|e\r\n!|S0104|B00001010\r\n", 10, 10, 4},
      {"graphics over text", "\xDB\xDB\r\n!|S0102|B00000505\r\n", 3, 3, 2},
      {"text over graphics", "!|S0102|B00002020\r\n\xDB\r\n", 3, 3, 7},
      {"an erase over graphics", "!|S0104|B00001010\r\n\x1b[2J", 5, 5, 0},
      {"the window's graphics scroll with it", "!|w0000040110|c0E|X0209\r\n\r\n\r\n", 2, 1, 14},
      {"the row a scroll brings in is blank", "!|w0000040110|c0E|X0209\r\n\r\n\r\n", 2, 9, 0},
      {"the text of a window before |w stays", "\xDB\r\n!|w0000040110\r\n", 3, 3, 7},
  };
  expect_pixels(cases);
}

TEST(Render, ReadsWhatTheTerminalsRead) {
  const PixelCase cases[] = {
      {"SOH leads a line of commands", "\x01|c0C|X0505\r\n", 5, 5, 12},
      {"STX leads a line of commands", "\x02|c0C|X0505\r\n", 5, 5, 12},
      {"a last parameter of one digit", "!|cC|X0505\r\n", 5, 5, 12},
      {"a fill colour of one digit", "!|S01C|B00000A0A\r\n", 5, 5, 12},
      {"|* makes the text bright white", "!|*\r\n\xDB", 3, 3, 15},
      {"until an SGR sets it", "!|*\r\n\x1b[31m\xDB", 3, 3, 4},
      {"a remark draws nothing", "!|!X0505\r\n", 5, 5, 0},
      {"a line of commands after a bare CR", "\r!|c0C|X0505\r\n", 5, 5, 12},
  };
  expect_pixels(cases);
  // "ESC [ 1 !" turns the commands off, and the lines after it show as text, until "ESC [ 2 !".
  const auto off = rendered("\x1b[1!\r\n!|c0C|X0505\r\n\x1b[2!\r\n!|c0C|X0A0A\r\n");
  EXPECT_EQ(cell_at(off->window, 1, 0).glyph, '!');
  EXPECT_EQ(cell_at(off->window, 1, 1).glyph, '|');
  EXPECT_EQ(pixel(*off, 5, 5), 0);
  EXPECT_EQ(pixel(*off, 10, 10), 12);
  // Commands of mouse regions, files and the host draw nothing and are not warned about.
  const auto quiet = rendered(
      "!|1M00000000000000000000<>host^M|1K|1W00NAME.ICN|1R00000000SCENE.RIP|1F0000NAME\r\n"
      "!|1D00000000NAME|1\x1b"
      "0000$RIPVER$|9\x1b"
      "00|$SBAROFF$|1G0A0A1E0U002S|#|#\r\n");
  EXPECT_EQ(warnings_of(*quiet), "");
}

// Bad input is drawn as far as it goes, with a warning where the file is broken; art the
// terminals draw the same way gives none.
TEST(Render, BadInputIsDrawnAsFarAsItGoes) {
  std::string many_points = "!|lZZ";
  for (int i = 0; i < 1295; ++i) many_points += (i % 2 == 0 ? "0000" : "ZZZZ");
  std::string too_few = "!|p0A00000A0A";
  // A row with 250 teeth above and below it: filling it finds more runs than a terminal keeps.
  std::string comb = "!|L0A2S" + mega_digits(512) + "2S|L0A4I" + mega_digits(512) +
                     "4I|L0A2S0A4I|L" + mega_digits(512) + "2S" + mega_digits(512) + "4I\r\n";
  for (int x = 11; x < 512; x += 2) {
    comb += "!|L" + mega_digits(x) + "2S" + mega_digits(x) + "3M|L" + mega_digits(x) + "3O" +
            mega_digits(x) + "4I\r\n";
  }
  comb += "!|S0102|F0C3N0F\r\n";
  const struct {
    std::string name, file, warning;
    int x, y, colour;  // a pixel that was drawn all the same
  } cases[] = {
      {"truncated", "!|c04|X0A0A|L00\r\n",
       "1: |L cut short: 2 parameter digits where it needs more; skipped\n", 10, 10, 4},
      {"bad MegaNum", "!|c04|L0A0A0#0A|X0B0B\r\n", "1: |L has a bad MegaNum \"0#\"; skipped\n", 11,
       11, 4},
      {"far off the screen", "!|c04|L0000ZZZZ\r\n", "", 5, 5, 4},
      {"thousands of points", many_points, "", 100, 100, 15},
      {"fewer points than named", too_few, "1: |p names 10 points but gives 2; drew those\n", 0, 0,
       15},
      {"fill with more runs than a terminal keeps", comb,
       "253: |F fill stopped short: its area branches into more than 492 parts at once; a "
       "terminal leaves the rest unfilled\n",
       12, 120, 2},
      {"fill that leaks out", "!|S010E|F0A0A0E\r\n", "", 639, 349, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = rendered(c.file);
    EXPECT_EQ(warnings_of(*p), c.warning);
    EXPECT_EQ(pixel(*p, c.x, c.y), c.colour);
  }
}

TEST(Render, WarningsAreOneLineEachAndMergedByKind) {
  std::string codes;
  for (int line = 0; line < 5000; ++line) codes += "@AB@ and @CD@\r\n";
  const struct {
    std::string name, file, warnings;
  } cases[] = {
      {"board codes", "text\r\n" + codes,
       "1: 4977 lines scrolled out of the top of the text window (first at line 1)\n"
       "2: \"@AB@\" shown as text unless the board interprets it (and 9999 more like it)\n"},
      {"controls and CP437 in a text", "!|@00HZ\x1b]0;title\x07\xdb\\|end\r\n!|@00HZ\xdb|v0000\r\n",
       "1: text \"\\x1b]0;title\\x07\\xdb|end\" clipped at the screen's bottom edge (and 1 more "
       "like it)\n"
       "2: |v cut short: 4 parameter digits where it needs more; skipped\n"},
      {"controls in a command's name",
       "!|1\x1b"
       "00|\x07\x1b\r\n",
       "1: |\\x07 skipped: the preview does not draw it\n"},
      {"text cut by a viewport as meant", "!|v00000A0A|@0000long text\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(warnings_of(*rendered(c.file)), c.warnings);
  }
}

TEST(Render, BinaryNoiseEndsWithEveryPixelAColour) {
  std::mt19937 random(13);
  std::string noise;
  for (int i = 0; i < 200000; ++i) {
    const auto byte = static_cast<char>(random() & 0xFF);
    noise += i % 97 == 0 ? std::string("\n!|") : std::string(1, byte);
  }
  const auto p = rendered(noise);
  for (const std::uint8_t colour : p->canvas.pixels) ASSERT_LT(colour, 16);
  EXPECT_FALSE(p->warnings.items.empty());
}

// A megabyte of one command or change, each changing every pixel or drawing the most a command
// can, is drawn in about a second of the processor's time, not in minutes: the text window
// once for all the erases between drawings, images a row at a time, curves a pixel at a time,
// fills without a search where the viewport holds one fill alone. The slowest took 1.5 s where
// they were measured, 1.6 s beside twenty processes copying memory and a build; the bound leaves
// twice the quiet figure for a loaded machine, whose caches serve every process at once. The
// sanitizers' build draws an eighth of each, for the faults and not the time.
TEST(Render, AMegabyteOfTheCostliestCommandsTakesASecondOrTwo) {
#ifdef _WIN32
  GTEST_SKIP() << "the bound is of processor time, and the C library of Windows counts the "
                  "wall's time in clock(), which tests run side by side stretch";
#endif
  const std::string clear = "\x1b[2J";
  const struct {
    std::string name, first, line;
  } cases[] = {
      {"solid fills", "", "!|S0102|F0A0A0F|S0103|F0A0A0F|S0102|F0A0A0F|S0103|F0A0A0F\r\n"},
      {"pattern fills", "", "!|S0902|F0A0A0F|S0B03|F0A0A0F|S0902|F0A0A0F|S0B03|F0A0A0F\r\n"},
      {"erases and fills", "!|S0102\r\n", "!|E|F0A0A0F|E|F0A0A0F|E|F0A0A0F|E|F0A0A0F\r\n"},
      {"erases, another command and fills", "!|S0102\r\n",
       "!|E|X0505|F0A0A0F|E|L00000505|F0A0A0F\r\n"},
      {"erases and pixels", "", "!|E|X0000|E|X0000|E|X0000|E|X0000|E|X0000|E|X0000\r\n"},
      {"text window erases", "", "!|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e|e\r\n"},
      {"text window erases and pixels", "", "!|e|X0000|e|X0000|e|X0000|e|X0000|e|X0000\r\n"},
      {"clears of a whole-screen text window", "!|w0000271610\r\n",
       clear + clear + clear + clear + clear + clear + clear + clear + "\r\n"},
      {"clears and pixels", "!|w0000271610\r\n", clear + "A\r\n!|X0000\r\n"},
      {"pastes of the whole screen", "!|1C0000HR9P0\r\n",
       "!|1P0000000|1P0000020|1P0000010|1P0000040|1P0000030\r\n"},
      {"copies and pastes of the whole screen", "!|S0902|B0000HR9P\r\n",
       "!|1C0000HR9P0|1P0000010|1C0000HR9P0|1P0000000\r\n"},
      {"thick whole-screen rectangles", "!|=00000003\r\n", "!|R0000HR9P|R0000HR9P|R0101HQ9O\r\n"},
      {"the largest circles and arcs", "",
       "!|C8Z4TZZ|C8Z4TZZ|A8Z4T0A0BZZ|V8Z4T0A0BZZZZ|C8Z4TZZ\r\n"},
      {"the largest thick circles and arcs", "!|=00000003\r\n",
       "!|C8Z4TZZ|A8Z4T0A0BZZ|V8Z4T0A0BZZZZ|C8Z4T9Z|o8Z4T9Z9Z\r\n"},
      {"the largest pies", "", "!|I8Z4T00A0ZZ|I8Z4T00A0ZZ|i8Z4T00A0ZZZZ\r\n"},
      {"curves of the most segments", "", "!|Z0000HR9QHR00009QZZ|Z0000HR9QHR00009QZZ\r\n"},
      {"curves of two counts in turn", "", "!|Z0000HR9QHR00009QZZ|Z0000HR9QHR00009QZY\r\n"},
      {"thick curves of two counts in turn", "!|=00000003\r\n",
       "!|Z0000HR9QHR00009QZZ|Z0000HR9QHR00009QZY\r\n"},
      {"curves in exclusive or", "!|W01\r\n", "!|Z0000HR9QHR00009QZZ|Z0000HR9QHR00009QZZ\r\n"},
  };
  const std::size_t size = testing::sanitized() ? 1u << 17 : 1u << 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = c.first;
    while (file.size() < size) file += c.line;
    const std::clock_t start = std::clock();
    const auto p = rendered(file);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (!testing::sanitized()) {
      EXPECT_LT(seconds, 3.0);
    }
    EXPECT_EQ(warnings_of(*p), "");
  }
}

}  // namespace
}  // namespace quorval::view
