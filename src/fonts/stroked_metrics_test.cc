#include "fonts/stroked_metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace quorval::fonts {
namespace {

// Where a terminal's ink of "The quick brown fox 123", started at x = 20, ends: its last lit
// column, read off its screens, each font at sizes 1 to 5 (0 where the text ran off the screen).
struct InkEnd {
  int font;
  int last_column[5];
};
constexpr InkEnd kInkEnds[] = {
    {1, {250, 280, 312, 421, 548}}, {2, {88, 108, 109, 154, 197}},  {3, {243, 272, 302, 410, 531}},
    {4, {226, 253, 288, 383, 498}}, {5, {237, 264, 291, 397, 516}}, {6, {213, 234, 262, 351, 457}},
    {7, {259, 289, 327, 438, 570}}, {8, {277, 316, 349, 471, 615}}, {9, {379, 423, 470, 633, 0}},
    {10, {383, 431, 473, 0, 0}},
};

TEST(StrokedMetrics, TextEndsWhereTheTerminalsInkEnds) {
  for (const InkEnd& row : kInkEnds) {
    for (int size = 1; size <= 5; ++size) {
      const int last = row.last_column[size - 1];
      if (last == 0) continue;
      const InkSpan span = ink_span(row.font, size, "The quick brown fox 123");
      EXPECT_EQ(span.begin, 0) << "font " << row.font << " size " << size;
      EXPECT_EQ(20 + span.end - 1, last) << "font " << row.font << " size " << size;
    }
  }
}

TEST(StrokedMetrics, SizesScaleTheFontsOwnUnits) {
  // Size 4 is the font's own size; 8 is two and a half times it, 10 four times.
  const StrokedMetrics& triplex = stroked_metrics(1);
  const int w = glyph_metrics(triplex, 'W')->advance;
  EXPECT_EQ(text_extent(1, 4, 0, "W").width, w);
  EXPECT_EQ(text_extent(1, 8, 0, "W").width, w * 5 / 2);
  EXPECT_EQ(text_extent(1, 10, 0, "W").width, 4 * w);
  // The text is measured whole, its units scaled once: not ten glyphs' truncated widths.
  EXPECT_EQ(text_extent(1, 1, 0, "WWWWWWWWWW").width, 10 * w * 3 / 5);
  // Sizes outside 1 to 10 are the nearest of them.
  EXPECT_EQ(text_extent(1, 0, 0, "W").width, text_extent(1, 1, 0, "W").width);
  EXPECT_EQ(text_extent(1, 99, 0, "W").width, text_extent(1, 10, 0, "W").width);
}

TEST(StrokedMetrics, DirectionSwapsTheExtentAndFontZeroIsEightByEight) {
  // A terminal draws vertical "HgW" in font 1 at size 1, placed at y = 300, on rows 301 to 337:
  // its pen starts 37 rows down, and its ink reaches 36 rows up from there.
  EXPECT_EQ(text_extent(1, 1, 1, "HgW").height, 37);
  EXPECT_EQ(ink_span(1, 1, "HgW").begin, 0);
  EXPECT_EQ(ink_span(1, 1, "HgW").end - 1, 36);
  const TextExtent across = text_extent(3, 2, 0, "Harbour");
  const TextExtent up = text_extent(3, 2, 1, "Harbour");
  EXPECT_EQ(up.width, across.height);
  EXPECT_EQ(up.height, across.width);
  EXPECT_EQ(across.height, (25 + 7) * 2 / 3);
  EXPECT_EQ(text_extent(0, 3, 0, "abcd").width, 4 * 8 * 3);
  EXPECT_EQ(text_extent(0, 3, 0, "abcd").height, 24);
  EXPECT_EQ(ink_span(0, 1, "ab").end, 16);
}

TEST(StrokedMetrics, BytesWithoutAGlyphTakeNoRoomAndTheFilesAreNamed) {
  // Font 3 holds glyphs from byte 1; the others from the space, so a control byte is nothing.
  EXPECT_EQ(text_extent(1, 4, 0,
                        std::string("A\x01"
                                    "B"))
                .width,
            text_extent(1, 4, 0, "AB").width);
  EXPECT_NE(glyph_metrics(stroked_metrics(3), 0x01), nullptr);
  EXPECT_EQ(glyph_metrics(stroked_metrics(1), 0xFF), nullptr);
  EXPECT_NE(glyph_metrics(stroked_metrics(10), 0xFF), nullptr);
  EXPECT_EQ(stroked_metrics(10).file, "BOLD.CHR");
  EXPECT_EQ(stroked_metrics(2).file, "LITT.CHR");
}

TEST(StrokedMetrics, AnyLengthOfTextStaysInRange) {
  const std::string huge(100'000'000, 'W');
  const TextExtent extent = text_extent(10, 10, 0, huge);
  EXPECT_GT(extent.width, 1 << 20);
  EXPECT_GT(ink_span(10, 10, huge).end, 1 << 20);
  EXPECT_GT(text_extent(0, 10, 1, huge).height, 1 << 20);
}

}  // namespace
}  // namespace quorval::fonts
