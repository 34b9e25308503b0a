#include "fonts/chr_font.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/chr_file.h"

namespace quorval::fonts {
namespace {

using testing::chr_file;
using testing::ChrGlyph;
using testing::kChrHeader;

// Bytes 'A' and 'B': an L of two strokes with a pen move between, and a glyph without ink.
std::string two_glyphs() {
  return chr_file(9, -3, 'A',
                  {{10, {{false, 0, 0}, {true, 8, 0}, {true, 8, 9}, {false, -2, -3}, {true, 1, -3}}},
                   {6, {}}});
}

TEST(ChrFont, ReadsTheHeightsWidthsAndStrokes) {
  StrokedFont font;
  std::string reason;
  ASSERT_TRUE(read_chr_font(two_glyphs(), font, reason)) << reason;
  EXPECT_EQ(font.metrics.cap, 9);
  EXPECT_EQ(font.metrics.descent, -3);
  EXPECT_EQ(font.metrics.first, 'A');
  ASSERT_EQ(font.metrics.count, 2);
  ASSERT_EQ(font.strokes.size(), 2u);
  EXPECT_EQ(font.metrics.glyphs[0].advance, 10);
  EXPECT_EQ(font.metrics.glyphs[1].advance, 6);
  EXPECT_EQ(font.strokes[1].count, 0u);
  ASSERT_EQ(font.strokes[0].count, 5u);
  const StrokePoint* p = &font.points[font.strokes[0].first];
  const StrokePoint expected[] = {{0, 0, false}, {8 * kStrokeUnit, 0, true},
                                  {8 * kStrokeUnit, 9 * kStrokeUnit, true},
                                  {-2 * kStrokeUnit, -3 * kStrokeUnit, false},
                                  {1 * kStrokeUnit, -3 * kStrokeUnit, true}};
  for (const StrokePoint& e : expected) {
    EXPECT_EQ(p->x, e.x);
    EXPECT_EQ(p->y, e.y);
    EXPECT_EQ(p->draw, e.draw);
    ++p;
  }
}

// A glyph's ink is the box its strokes cover, not its pen moves; a glyph of none has no ink,
// as the metrics of the terminals' fonts have it.
TEST(ChrFont, MeasuresEachGlyphsInkByItsStrokes) {
  StrokedFont font;
  std::string reason;
  ASSERT_TRUE(read_chr_font(two_glyphs(), font, reason)) << reason;
  const GlyphMetrics& l = font.metrics.glyphs[0];
  EXPECT_EQ(l.left, -2);
  EXPECT_EQ(l.right, 8);
  EXPECT_EQ(l.bottom, -3);
  EXPECT_EQ(l.top, 9);
  EXPECT_GT(font.metrics.glyphs[1].left, font.metrics.glyphs[1].right);
  const StrokedFont copy = font;
  EXPECT_EQ(copy.metrics.glyphs[0].top, 9) << "a copy measures as the font it was made from";
}

void put_word(std::string& bytes, std::size_t at, int v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

TEST(ChrFont, HostileFilesAreRefusedWithTheirReason) {
  const std::string good = two_glyphs();
  const std::size_t end_mark = good.find('\x1a');
  const struct {
    const char* what;
    std::function<void(std::string&)> spoil;
    const char* reason;
  } cases[] = {
      {"no end mark", [](std::string& b) { b = std::string(200, 'x'); }, "no header"},
      {"header offset past the end", [&](std::string& b) { put_word(b, end_mark + 1, 0xFFFF); },
       "ends before its font header"},
      {"a bitmap font", [](std::string& b) { b[kChrHeader] = '\x01'; }, "not a stroked font"},
      {"huge glyph count", [](std::string& b) { put_word(b, kChrHeader + 1, 0xFFFF); },
       "past the 256 bytes"},
      {"no glyphs", [](std::string& b) { put_word(b, kChrHeader + 1, 0); }, "holds no glyphs"},
      {"glyphs past byte 255", [](std::string& b) { b[kChrHeader + 4] = '\xFF'; },
       "past the 256 bytes"},
      {"strokes' offset past the end", [](std::string& b) { put_word(b, kChrHeader + 5, 0xFFFF); },
       "ends before its tables"},
      {"a glyph's strokes past the end",
       [](std::string& b) { put_word(b, kChrHeader + 16 + 2, 0xFFF0); }, "past the file's end"},
      {"cut inside the width table", [](std::string& b) { b.resize(kChrHeader + 16 + 5); },
       "ends before its tables"},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    c.spoil(bytes);
    StrokedFont font;
    font.metrics.cap = 77;
    std::string reason;
    EXPECT_FALSE(read_chr_font(bytes, font, reason)) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_EQ(font.metrics.cap, 77) << c.what << ": a refused file leaves the font as it was";
  }
}

TEST(ChrFont, EveryCutOfAFileIsReadOrRefusedAndAGlyphWithoutEndStops) {
  const std::string good = two_glyphs();
  for (std::size_t size = 0; size < good.size(); ++size) {
    StrokedFont font;
    std::string reason;
    const bool read = read_chr_font(good.substr(0, size), font, reason);
    EXPECT_EQ(read, reason.empty()) << size;
    if (read) {
      EXPECT_LE(font.strokes[0].count, 5u) << size;
    }
  }
  // A glyph whose points run on to the end of a large file is cut at the most any font needs.
  std::string endless = good.substr(0, good.size() - 2 * (5 + 1) - 2);
  for (int i = 0; i < 10'000; ++i) endless += "\x81\x81";
  StrokedFont font;
  std::string reason;
  ASSERT_TRUE(read_chr_font(endless, font, reason)) << reason;
  EXPECT_EQ(font.strokes[0].count, kMostPointsPerGlyph);
}

}  // namespace
}  // namespace quorval::fonts
