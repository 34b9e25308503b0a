/*
 * Checks the geometry of text in two ways: against ink positions measured on reference renders,
 * and against the extents that text_extent reports for the same text. For the first, ink_of
 * reduces the segments to one bounding box; for the second, both ends of each segment are held
 * against the extent. The remaining tests pin the bitmap font's exact sizes, the growth from size
 * to size, the cap on a huge text and the room given to bytes outside ASCII.
 */
#include "view/stroked_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace quorval::view {
namespace {

// Starts inside out, so that the first segment sets all four edges; a text without segments leaves
// it that way. The edges are inclusive.
struct Box {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

Box ink_of(const FontStyle& style, int x, int y, std::string_view text) {
  Box box;
  for (const Segment& s : stroked_text_segments(style, x, y, text)) {
    // Both ends count towards each edge, as a stroke may run in either direction.
    box.x0 = std::min({box.x0, s.x0, s.x1});
    box.x1 = std::max({box.x1, s.x0, s.x1});
    box.y0 = std::min({box.y0, s.y0, s.y1});
    box.y1 = std::max({box.y1, s.y0, s.y1});
  }
  return box;
}

// Where the letters of the reference renders are: their first and last inked column and
// their top and bottom row, as both terminals draw them. The titles' descenders run into the
// text window, so only their tops are known.
struct Measured {
  const char* what;
  FontStyle style;
  int x, y;
  const char* text;
  int ink_x0, ink_x1, ink_y0, ink_y1;  // -1: not seen
};

constexpr Measured kMeasured[] = {
    {"border 1 title", {8, 0, 2}, 243, 17, "Harbour Light BBS", 243, 456, 26, 44},
    {"border 2 title", {4, 0, 5}, 179, 0, "Harbour Light BBS", 179, 536, 14, -1},
    {"border 3 title", {3, 0, 5}, 177, 0, "Harbour Light BBS", 177, 538, 14, -1},
    {"border 2 credit", {8, 0, 1}, 148, 292, "Quorval v2.0 *Tavislen Software*", 148, 481, 301, 316},
    {"border 3 credit", {3, 0, 1}, 165, 290, "Quorval v2.0 * Tavislen Software*", 165, 465, 297, 310},
    {"border 1, 20 title characters", {8, 0, 2}, 243, 17, "Harbour Light BBS of", 243, 489, 26, -1},
    {"border 3, 20 title characters", {3, 0, 5}, 177, 0, "Harbour Light BBS of", 177, 600, 14, -1},
};

TEST(StrokedFont, LettersLandWhereTheReferenceTerminalsDrawThem) {
  for (const Measured& m : kMeasured) {
    SCOPED_TRACE(m.what);
    const Box ink = ink_of(m.style, m.x, m.y, m.text);
    EXPECT_NEAR(ink.x0, m.ink_x0, 1);
    EXPECT_NEAR(ink.x1, m.ink_x1, 2);
    EXPECT_NEAR(ink.y0, m.ink_y0, 1);
    if (m.ink_y1 >= 0) {
      EXPECT_NEAR(ink.y1, m.ink_y1, 1);
    }
    const TextExtent extent = text_extent(m.style, m.text);
    // The extent counts columns while ink.x1 is the last inked one, hence the + 1. For border 1's
    // title, at x 243 with ink measured up to 456, the upper bound below allows a width of at most
    // 464 - 243 = 221.
    EXPECT_GE(m.x + extent.width, ink.x1 + 1);
    EXPECT_LE(m.x + extent.width, m.ink_x1 + 8) << "the extent ends within a letter's gap";
  }
}

TEST(StrokedFont, BorderOnesCreditRunsPastTheScreen) {
  const FontStyle credit{8, 0, 1};
  const std::string text = "* Quorval v2.0 * by the Quorval developers, Tavislen Software";
  // From column 35 a width of 605 would end exactly at 640: the first text has to be wider than
  // that, the second narrower.
  EXPECT_GT(35 + text_extent(credit, text).width, 640);
  EXPECT_LT(35 + text_extent(credit, "* Quorval v2.0 * by its authors, Tavislen Software").width,
            640);
}

TEST(StrokedFont, EveryGlyphStaysInsideItsExtent) {
  std::string all;
  for (int c = ' '; c <= '~'; ++c) all += static_cast<char>(c);
  for (int font = 1; font <= kStrokedFontCount; ++font) {
    for (int size = 1; size <= 10; ++size) {
      for (int direction = 0; direction <= 1; ++direction) {
        const FontStyle style{font, direction, size};
        // The index one past the last character stands for the whole row, so the 95 characters
        // give 96 texts for each font, size and direction.
        for (std::size_t i = 0; i <= all.size(); ++i) {
          // Each glyph alone, then the whole row of them.
          const std::string text = i < all.size() ? all.substr(i, 1) : all;
          const TextExtent e = text_extent(style, text);
          SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size) +
                       " direction " + std::to_string(direction) + " text " + text);
          // Gothic capitals reach one pixel back of the starting point, as the terminal's do.
          const int back = font == 4 ? 1 : 0;
          for (const Segment& s : stroked_text_segments(style, 300, 300, text)) {
            for (const auto& [px, py] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
              if (direction == 0) {
                ASSERT_GE(px, 300 - back);
                ASSERT_LT(px, 300 + e.width);
                ASSERT_GE(py, 300);
                ASSERT_LT(py, 300 + e.height);
              } else {
                ASSERT_GE(px, 300);
                ASSERT_LT(px, 300 + e.width);
                // Vertical text runs up the screen, so y falls along it and e.height is its
                // length; gothic's one pixel back lands below the starting row instead of left of
                // the starting column.
                ASSERT_LE(py, 300 + back);
                ASSERT_GT(py, 300 - e.height);
              }
            }
          }
        }
      }
    }
  }
}

TEST(StrokedFont, SizesGrowAndFontZeroIsTheBitmapFont) {
  for (int font = 1; font <= kStrokedFontCount; ++font) {
    for (int size = 2; size <= 10; ++size) {
      EXPECT_GT(text_extent({font, 0, size}, "Harbour").width,
                text_extent({font, 0, size - 1}, "Harbour").width)
          << "font " << font << " size " << size;
    }
  }
  // Four glyphs of 8 pixels at size 3 take 4 * 8 * 3 = 96 along the text and 8 * 3 = 24 across it;
  // vertical text swaps the two.
  EXPECT_EQ(text_extent({0, 0, 3}, "abcd").width, 96);
  EXPECT_EQ(text_extent({0, 0, 3}, "abcd").height, 24);
  EXPECT_EQ(text_extent({0, 1, 3}, "abcd").height, 96);
  EXPECT_TRUE(stroked_text_segments({0, 0, 1}, 0, 0, "abcd").empty());
}

// A text of 30 million letters reaches past any screen, and its extent stays a number.
TEST(StrokedFont, ExtentOfAHugeTextStaysInRange) {
  // In font 0 at size 10 this is 30,000,000 * 80 = 2,400,000,000 pixels, more than a 32-bit int
  // holds, so the length has to be capped while it is still a double.
  const std::string huge(30'000'000, 'W');
  for (const int font : {0, 3, 8}) {
    const TextExtent extent = text_extent({font, 0, 10}, huge);
    EXPECT_GT(extent.width, 1'000'000) << "font " << font;
  }
}

TEST(StrokedFont, BytesBeyondAsciiTakeASpacesRoom) {
  const FontStyle style{8, 0, 1};
  EXPECT_TRUE(stroked_text_segments(style, 0, 0, "\xB0\x01").empty());
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(text_extent(style, "a\xB0" "b").width, text_extent(style, "a b").width);
}

}  // namespace
}  // namespace quorval::view
