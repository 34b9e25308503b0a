#include "fonts/bitmap_font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <tuple>
#include <vector>

namespace quorval::fonts {
namespace {

int row_bits(const BitmapFont& font, unsigned char glyph, int row) {
  return font.rows[glyph * font.height + row];
}

bool blank(const BitmapFont& font, unsigned char glyph) {
  for (int row = 0; row < font.height; ++row) {
    for (int x = 0; x < font.width; ++x) {
      if (glyph_pixel(font, glyph, x, row)) return false;
    }
  }
  return true;
}

struct FontCase {
  const char* name;
  const BitmapFont* font;
  int width, height;
};

class Cp437Font : public testing::TestWithParam<FontCase> {};

TEST_P(Cp437Font, HoldsAGlyphForEveryByteButTheBlankOnes) {
  const BitmapFont& font = *GetParam().font;
  EXPECT_EQ(font.width, GetParam().width);
  EXPECT_EQ(font.height, GetParam().height);
  for (int byte = 0; byte < 256; ++byte) {
    const bool is_blank = byte == 0x00 || byte == 0x20 || byte == 0xFF;
    EXPECT_EQ(blank(font, static_cast<unsigned char>(byte)), is_blank) << "byte " << byte;
  }
}

TEST_P(Cp437Font, DrawsTheBlocksAndLinesWholeAcrossTheCell) {
  const BitmapFont& font = *GetParam().font;
  const int half = font.height / 2;
  for (int row = 0; row < font.height; ++row) {
    EXPECT_EQ(row_bits(font, 0xDB, row), 0xFF) << "full block, row " << row;
    EXPECT_EQ(row_bits(font, 0xDD, row), 0xF0) << "left half block, row " << row;
    EXPECT_EQ(row_bits(font, 0xDC, row), row < half ? 0x00 : 0xFF) << "lower half, row " << row;
    EXPECT_EQ(row_bits(font, 0xB3, row), row_bits(font, 0xB3, 0)) << "vertical line, row " << row;
    EXPECT_NE(row_bits(font, 0xBA, row), 0) << "double vertical line, row " << row;
  }
  int full_rows = 0;
  for (int row = 0; row < font.height; ++row) full_rows += row_bits(font, 0xC4, row) == 0xFF;
  EXPECT_EQ(full_rows, 1) << "horizontal line";
}

TEST_P(Cp437Font, DrawsTheGlyphsTheConsoleFontLacks) {
  const BitmapFont& font = *GetParam().font;
  // The pointer at 0x11 is the one at 0x10 turned round within the seven columns a glyph
  // uses (drawn here, or a pair from one font); 0x10 points right, from a full left edge.
  int top = 0;
  while (top < font.height && row_bits(font, 0x10, top) == 0) ++top;
  ASSERT_LT(top, font.height);
  EXPECT_TRUE(glyph_pixel(font, 0x10, 0, top));
  EXPECT_FALSE(glyph_pixel(font, 0x10, 6, top));
  EXPECT_TRUE(glyph_pixel(font, 0x10, 0, font.height / 2));
  for (int row = 0; row < font.height; ++row) {
    int mirrored = 0;
    for (int x = 0; x < 7; ++x) {
      if (glyph_pixel(font, 0x10, x, row)) mirrored |= 0x80 >> (6 - x);
    }
    EXPECT_EQ(row_bits(font, 0x11, row), mirrored) << "row " << row;
  }
  // The identity sign is three full bars; the intersection sign is open at the bottom.
  int bars = 0;
  for (int row = 0; row < font.height; ++row) bars += row_bits(font, 0xF0, row) != 0;
  EXPECT_EQ(bars, 3);
  int lowest_cap_row = 0;
  for (int row = 0; row < font.height; ++row) {
    if (row_bits(font, 0xEF, row) != 0) lowest_cap_row = row;
  }
  EXPECT_TRUE(glyph_pixel(font, 0xEF, 0, lowest_cap_row));
  EXPECT_FALSE(glyph_pixel(font, 0xEF, 3, lowest_cap_row));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Cp437Font,
                         testing::Values(FontCase{"Font8x8", &cp437_font_8x8(), 8, 8},
                                         FontCase{"Font8x14", &cp437_font_8x14(), 8, 14},
                                         FontCase{"Font7x14", &cp437_font_7x14(), 7, 14}),
                         [](const testing::TestParamInfo<FontCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(Cp437NotSigns, TurnDownAtOppositeEnds) {
  // The not sign's bar turns down at its right end, the reversed one's at its left, in each
  // font (their glyphs come from different fonts of the console packages).
  constexpr unsigned char kReversedNot = 0xA9, kNot = 0xAA;
  for (const BitmapFont* font : {&cp437_font_8x8(), &cp437_font_8x14(), &cp437_font_7x14()}) {
    for (const unsigned char glyph : {kReversedNot, kNot}) {
      int top = 0;
      while (top < font->height && row_bits(*font, glyph, top) == 0) ++top;
      ASSERT_LT(top, font->height) << "glyph " << int{glyph} << ", height " << font->height;
      const auto bar = static_cast<std::uint8_t>(row_bits(*font, glyph, top));
      int below = top + 1;
      while (below < font->height && row_bits(*font, glyph, below) == bar) ++below;
      ASSERT_LT(below, font->height) << "glyph " << int{glyph} << ", height " << font->height;
      const auto stem = static_cast<std::uint8_t>(row_bits(*font, glyph, below));
      const bool at_left = std::countl_zero(stem) == std::countl_zero(bar);
      const bool at_right = std::countr_zero(stem) == std::countr_zero(bar);
      EXPECT_EQ(at_left, glyph == kReversedNot)
          << "glyph " << int{glyph} << ", height " << font->height;
      EXPECT_EQ(at_right, glyph == kNot) << "glyph " << int{glyph} << ", height " << font->height;
    }
  }
}

TEST(Cp437Letters, ShowTheVgaShapes) {
  // The 8 x 14 capital A: narrow at the top, a full bar across its middle.
  const BitmapFont& font = cp437_font_8x14();
  EXPECT_EQ(row_bits(font, 'A', 2), 0x38);
  EXPECT_EQ(row_bits(font, 'A', 7), 0xFE);
  const BitmapFont& small = cp437_font_8x8();
  EXPECT_EQ(row_bits(small, 'A', 7), 0x00);  // the 8 x 8 letters leave the last row free
  EXPECT_NE(row_bits(small, 'A', 0), 0x00);
}

TEST(Cp437Letters, TakeTheSiblingFontsShapesWhereTheTerminalShowsThem) {
  // The 8 x 8 dollar sign stands a column further left than Uni2's, its stem in columns 2-3.
  const BitmapFont& small = cp437_font_8x8();
  EXPECT_EQ(row_bits(small, '$', 0), 0x30);
  EXPECT_EQ(row_bits(small, '$', 5), 0xF8);
  // The 14-row capital E is plain, with a stem two columns wide from column 0, not Uni2's with
  // serifs.
  const BitmapFont& narrow = cp437_font_7x14();
  const BitmapFont& font = cp437_font_8x14();
  EXPECT_EQ(row_bits(narrow, 'E', 3), 0xC0);
  EXPECT_EQ(row_bits(font, 'E', 3), 0xC0);
}

TEST(Cp437BoxDrawing, LinesMeetTheCellsEdgesAsThePlainLinesDo) {
  // Box drawing comes as one set in each font, so that its lines join: where a glyph's line
  // reaches an edge of the cell, it crosses it where the plain single or double line does.
  for (const BitmapFont* font : {&cp437_font_8x8(), &cp437_font_8x14(), &cp437_font_7x14()}) {
    const auto column = [font](unsigned char glyph, int x) {
      std::uint32_t bits = 0;
      for (int row = 0; row < font->height; ++row) {
        bits = bits << 1 | (glyph_pixel(*font, glyph, x, row) ? 1u : 0u);
      }
      return bits;
    };
    const auto row = [font](unsigned char glyph, int y) {
      std::uint32_t bits = 0;
      for (int x = 0; x < font->width; ++x) {
        bits = bits << 1 | (glyph_pixel(*font, glyph, x, y) ? 1u : 0u);
      }
      return bits;
    };
    const int bottom = font->height - 1;
    for (int byte = 0xB3; byte <= 0xDA; ++byte) {
      const auto glyph = static_cast<unsigned char>(byte);
      std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> edges = {
          {column(glyph, 0), column(0xC4, 0), column(0xCD, 0)},
          {row(glyph, 0), row(0xB3, 0), row(0xBA, 0)},
          {row(glyph, bottom), row(0xB3, bottom), row(0xBA, bottom)}};
      // Seven columns leave no right edge free: the double vertical line reaches it.
      if (font->width == 8) edges.emplace_back(column(glyph, 7), column(0xC4, 7), column(0xCD, 7));
      for (const auto& [edge, single, twin] : edges) {
        EXPECT_TRUE(edge == 0 || edge == single || edge == twin)
            << "byte " << byte << ", height " << font->height << ", width " << font->width;
      }
    }
    // The double lines are two lines each: two rows across, two strokes down every row.
    int double_rows = 0;
    for (int y = 0; y < font->height; ++y) double_rows += row(0xCD, y) != 0;
    EXPECT_EQ(double_rows, 2) << "height " << font->height;
    for (int y = 0; y < font->height; ++y) {
      const std::uint32_t bits = row(0xBA, y);
      EXPECT_EQ(std::popcount(bits & ~(bits >> 1)), 2)
          << "row " << y << ", height " << font->height;
    }
  }
}

}  // namespace
}  // namespace quorval::fonts
