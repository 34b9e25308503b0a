#include "fonts/chr_font.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/chr_file.h"

namespace quorval::fonts {
namespace {

using testing::chr_file;
using testing::ChrGlyph;
using testing::kChrHeader;

// Bytes 'A' and 'B': an L of two strokes with a pen move between, and a glyph without ink.
std::string two_glyphs() {
  return chr_file(
      9, -3, 'A',
      {{10, {{false, 0, 0}, {true, 8, 0}, {true, 8, 9}, {false, -2, -3}, {true, 1, -3}}}, {6, {}}});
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
  const StrokePoint expected[] = {{0, 0, false},
                                  {8 * kStrokeUnit, 0, true},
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

// Glyphs that point at the same strokes, or into the middle of another's, share its points: a
// font takes what its file holds, not a copy a glyph. A glyph may begin at an odd offset too.
TEST(ChrFont, GlyphsThatShareStrokesShareTheirPoints) {
  ChrGlyph shape{0, {}};
  for (int i = 0; i < 2047; ++i) shape.points.push_back({i > 0, i % 2 * 60, i / 2 % 2 * 60});
  const std::string hostile =
      testing::chr_file_of_one_shape(40, -16, 0, std::vector<std::size_t>(256, 0), shape);
  StrokedFont font;
  std::string reason;
  ASSERT_TRUE(read_chr_font(hostile, font, reason)) << reason;
  ASSERT_EQ(font.strokes.size(), 256u);
  EXPECT_EQ(font.strokes[255].first, font.strokes[0].first);
  EXPECT_EQ(font.strokes[255].count, 2047u);
  EXPECT_LE(font.points.size(), hostile.size() / 2);

  // Points (0, 0) (8, 0) (8, 9) (2, 3), the last three strokes: 'A' from the first, 'B' from
  // the second, 'C' from the first's second byte.
  const ChrGlyph zag{5, {{false, 0, 0}, {true, 8, 0}, {true, 8, 9}, {true, 2, 3}}};
  ASSERT_TRUE(
      read_chr_font(testing::chr_file_of_one_shape(9, -3, 'A', {0, 2, 1}, zag), font, reason))
      << reason;
  ASSERT_EQ(font.strokes.size(), 3u);
  using Point = std::tuple<int, int, bool>;  // in font units
  const auto points_of = [&](int glyph) {
    std::vector<Point> points;
    const GlyphStrokes& g = font.strokes[static_cast<std::size_t>(glyph)];
    for (std::uint32_t i = 0; i < g.count; ++i) {
      const StrokePoint& p = font.points[g.first + i];
      points.emplace_back(p.x / kStrokeUnit, p.y / kStrokeUnit, p.draw);
    }
    return points;
  };
  const std::vector<Point> a{{0, 0, false}, {8, 0, true}, {8, 9, true}, {2, 3, true}};
  EXPECT_EQ(points_of(0), a);
  EXPECT_EQ(points_of(1), std::vector<Point>(a.begin() + 1, a.end()));
  // Bytes 80 00 88 80 88 89 82 83 00 00 from the second on: 00 88 a mark the pen moves to,
  // 80 88 a stroke, 89 82 another, 83 00 a move, and then the file ends.
  const std::vector<Point> c{{0, 8, false}, {0, 8, true}, {9, 2, true}, {3, 0, false}};
  EXPECT_EQ(points_of(2), c);
}

}  // namespace
}  // namespace quorval::fonts
