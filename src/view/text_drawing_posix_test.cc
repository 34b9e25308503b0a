#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>

#include "fonts/chr_font.h"
#include "support/chr_file.h"
#include "view/render.h"
#include "view/text_drawing.h"

namespace quorval::view {
namespace {

struct Box {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

// The text drawn on a canvas of its own, and the box its lit pixels cover.
Box ink_of(const fonts::FontStyle& style, int x, int y, std::string_view text) {
  Canvas canvas;
  Painter painter{canvas};
  draw_text(painter, style, x, y, text, 15);
  Box box;
  for (int py = 0; py < kScreenHeight; ++py) {
    for (int px = 0; px < kScreenWidth; ++px) {
      if (canvas.pixels[static_cast<std::size_t>(py * kScreenWidth + px)] == 0) continue;
      box = {std::min(box.x0, px), std::min(box.y0, py), std::max(box.x1, px),
             std::max(box.y1, py)};
    }
  }
  return box;
}

// Where the letters of the reference renders are: their first and last inked column and
// their top and bottom row, as both terminals draw them. The titles' descenders run into the
// text window, so only their tops are known.
struct Measured {
  const char* what;
  fonts::FontStyle style;
  int x, y;
  const char* text;
  int ink_x0, ink_x1, ink_y0, ink_y1;  // -1: not seen
};

constexpr Measured kMeasured[] = {
    {"border 1 title", {8, 0, 2}, 243, 17, "Harbour Light BBS", 243, 456, 26, 44},
    {"border 2 title", {4, 0, 5}, 179, 0, "Harbour Light BBS", 179, 536, 14, -1},
    {"border 3 title", {3, 0, 5}, 177, 0, "Harbour Light BBS", 177, 538, 14, -1},
    {"border 2 credit",
     {8, 0, 1},
     148,
     292,
     "Quorval v2.0 *Tavislen Software*",
     148,
     481,
     301,
     316},
    {"border 3 credit",
     {3, 0, 1},
     165,
     290,
     "Quorval v2.0 * Tavislen Software*",
     165,
     465,
     297,
     310},
    {"border 1, 20 title characters", {8, 0, 2}, 243, 17, "Harbour Light BBS of", 243, 489, 26, -1},
    {"border 3, 20 title characters", {3, 0, 5}, 177, 0, "Harbour Light BBS of", 177, 600, 14, -1},
};

TEST(StandIns, LettersLandWhereTheReferenceTerminalsDrawThem) {
  for (const Measured& m : kMeasured) {
    SCOPED_TRACE(m.what);
    const Box ink = ink_of(m.style, m.x, m.y, m.text);
    EXPECT_NEAR(ink.x0, m.ink_x0, 1);
    EXPECT_NEAR(ink.x1, m.ink_x1, 2);
    EXPECT_NEAR(ink.y0, m.ink_y0, 1);
    if (m.ink_y1 >= 0) {
      EXPECT_NEAR(ink.y1, m.ink_y1, 1);
    }
  }
}

// The stand-ins measure as the terminals' fonts do: their ink begins and ends where that of
// the font's own glyphs does, in every font, at every size, in both directions.
TEST(StandIns, InkEndsWhereTheFontsOwnGlyphsInkEnds) {
  std::string ascii;
  for (int c = '!'; c <= '~'; ++c) ascii += static_cast<char>(c);
  std::string high;
  for (int c = 0x80; c <= 0xFE; ++c) high += static_cast<char>(c);
  for (int font = 1; font <= fonts::kStrokedFontCount; ++font) {
    // The outline of a broad pen reaches its box's edge to within a pixel of its rounding.
    const int outline_slack = font == fonts::kStrokedFontCount ? 2 : 1;
    for (int size = 1; size <= 10; ++size) {
      for (int direction = 0; direction <= 1; ++direction) {
        std::vector<std::string> texts = {"Hag", "Wx|", "j,"};
        if (size == 4) {
          for (const char c : ascii + high) {
            const fonts::StrokedFont& f = fonts::stand_in(font);
            const auto index =
                static_cast<std::size_t>(static_cast<unsigned char>(c) - f.metrics.first);
            if (index < f.strokes.size() && f.strokes[index].count > 0) texts.emplace_back(1, c);
          }
        }
        for (const std::string& text : texts) {
          SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size) +
                       " direction " + std::to_string(direction) + " text " + text + " (" +
                       std::to_string(static_cast<unsigned char>(text[0])) + ")");
          const fonts::FontStyle style{font, direction, size};
          // A line of no width (a box drawing's |) lands in the middle of a slanted one's box.
          const int slack = static_cast<unsigned char>(text[0]) >= 0x80 ? 2 : outline_slack;
          const fonts::InkSpan span = fonts::ink_span(font, size, text);
          const fonts::TextExtent extent = fonts::text_extent(style, text);
          if (direction == 0) {
            if (extent.width > 560) continue;
            const Box ink = ink_of(style, 40, 10, text);
            EXPECT_NEAR(ink.x0, 40 + span.begin, slack);
            EXPECT_NEAR(ink.x1, 40 + span.end - 1, slack);
          } else {
            if (extent.height > 300) continue;
            const int y = kScreenHeight - 40 - extent.height;
            const Box ink = ink_of(style, 10, y, text);
            EXPECT_NEAR(ink.y1, y + extent.height - span.begin, slack);
            EXPECT_NEAR(ink.y0, y + extent.height - (span.end - 1), slack);
          }
        }
      }
    }
  }
}

// CP437's bytes from 0x80 up that text in a stroked font most often holds: the stand-ins draw
// them, in every font, where the byte's glyph has ink.
TEST(StandIns, DrawTheAccentedAndGreekLettersAndTheBoxDrawing) {
  const char* bytes = "\x80\x81\x82\x84\x8E\x94\x99\x9A\xA4\xA5\xE0\xE1\xE3\xC4\xB3\xC9\xDB";
  for (int font = 1; font <= fonts::kStrokedFontCount; ++font) {
    for (const char* b = bytes; *b != '\0'; ++b) {
      const fonts::InkSpan span = fonts::ink_span(font, 4, std::string(1, *b));
      if (span.begin == span.end) continue;
      const Box ink = ink_of({font, 0, 4}, 10, 10, std::string(1, *b));
      EXPECT_LE(ink.x0, ink.x1) << "font " << font << " byte " << (*b & 0xFF);
    }
  }
}

// A font read from a file draws each stroke as the terminals do: its points scaled by the size
// and truncated, the baseline as far below the text's top as the font is high, the pen moved
// by each glyph's scaled width; a vertical text turned a quarter to the left, ending at y.
TEST(FontFromFile, StrokesLandOnThePixelsTheTerminalsDraw) {
  fonts::FontFiles files;
  fonts::StrokedFont font;
  std::string reason;
  ASSERT_TRUE(fonts::read_chr_font(
      testing::chr_file(8, -2, 'A', {{10, {{false, 0, 0}, {true, 8, 0}, {true, 8, 8}}}}), font,
      reason))
      << reason;
  files.fonts[0] = font;
  using Pixels = std::set<std::pair<int, int>>;
  const auto lit = [&](int direction, int size, int x, int y) {
    Canvas canvas;
    Painter painter{canvas};
    draw_text(painter, {1, direction, size, &files}, x, y, "AA", 15);
    Pixels pixels;
    for (int py = 0; py < kScreenHeight; ++py) {
      for (int px = 0; px < kScreenWidth; ++px) {
        if (canvas.pixels[static_cast<std::size_t>(py * kScreenWidth + px)] != 0) {
          pixels.insert({px, py});
        }
      }
    }
    return pixels;
  };
  // An L from (x0, y0) along to x1 and up to y1.
  const auto ell = [](Pixels& pixels, int x0, int x1, int y0, int y1) {
    for (int x = x0; x <= x1; ++x) pixels.insert({x, y0});
    for (int y = y1; y <= y0; ++y) pixels.insert({x1, y});
  };
  Pixels size4;  // baseline 50 + 10, the second glyph 10 on
  ell(size4, 100, 108, 60, 52);
  ell(size4, 110, 118, 60, 52);
  EXPECT_EQ(lit(0, 4, 100, 50), size4);
  Pixels size1;  // 3/5: baseline 50 + 6, strokes of 4, the second glyph 6 on
  ell(size1, 100, 104, 56, 52);
  ell(size1, 106, 110, 56, 52);
  EXPECT_EQ(lit(0, 1, 100, 50), size1);
  Pixels size8;  // 5/2: baseline 50 + 25, strokes of 20, the second glyph 25 on
  ell(size8, 100, 120, 75, 55);
  ell(size8, 125, 145, 75, 55);
  EXPECT_EQ(lit(0, 8, 100, 50), size8);
  // Vertical at size 4: the pen starts 20 below y = 50 and runs up; the baseline is the column
  // x + 10, and the glyphs' tops point left.
  Pixels vertical;
  for (const int start : {70, 60}) {
    for (int y = start - 8; y <= start; ++y) vertical.insert({110, y});
    for (int x = 102; x <= 110; ++x) vertical.insert({x, start - 8});
  }
  EXPECT_EQ(lit(1, 4, 100, 50), vertical);
  EXPECT_EQ(fonts::text_extent({1, 0, 1, &files}, "AA").width, 12);
  EXPECT_FALSE(fonts::drawn_by_stand_in({1, 0, 1, &files}));
  EXPECT_TRUE(fonts::drawn_by_stand_in({2, 0, 1, &files}));
}

// A glyph drawn again where it is changes nothing; each is drawn once at a place, and the
// points a text draws are bounded, so that a hostile font costs no more than a real one.
TEST(FontFromFile, AGlyphDrawnAgainWhereItIsIsDrawnOnceAndATextsPointsAreBounded) {
  fonts::FontFiles files;
  fonts::StrokedFont font;
  std::string reason;
  // 'A' of width 0, an L; 'B' of width 1, a zigzag of 2,000 points.
  testing::ChrGlyph zigzag{1, {}};
  for (int i = 0; i < 2000; ++i) zigzag.points.push_back({i > 0, i % 2 * 8, i / 2 % 2 * 8});
  ASSERT_TRUE(fonts::read_chr_font(
      testing::chr_file(8, -2, 'A', {{0, {{false, 0, 0}, {true, 8, 0}, {true, 8, 8}}}, zigzag}),
      font, reason))
      << reason;
  files.fonts[0] = font;
  const auto drawn = [&](std::string_view text, bool* whole = nullptr) {
    Canvas canvas;
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
      canvas.pixels[i] = static_cast<std::uint8_t>(i % 7);
    }
    Painter painter{canvas};
    const bool drawn_whole = draw_text(painter, {1, 0, 4, &files}, 100, 50, text, 9).whole;
    if (whole != nullptr) *whole = drawn_whole;
    return canvas.pixels;
  };
  const auto none = drawn("");
  EXPECT_NE(drawn("A"), none);
  EXPECT_EQ(drawn("AAAA"), drawn("A"));
  EXPECT_EQ(drawn("AAB"), drawn("AB"));

  // 65 zigzags hold 130,000 points, and one more is past the bound: it and those after it are
  // not drawn.
  bool whole = false;
  const auto most = drawn(std::string(65, 'B'), &whole);
  EXPECT_TRUE(whole);
  EXPECT_EQ(drawn(std::string(66, 'B') + "A", &whole), most);
  EXPECT_FALSE(whole);
  Preview preview;
  render_rip_file("!|Y010004|@1E1E" + std::string(66, 'B') + "\r\n", preview, &files);
  ASSERT_EQ(preview.warnings.items.size(), 1u);
  EXPECT_EQ(preview.warnings.items[0].text, "text \"" + std::string(66, 'B') +
                                                "\" holds more than 131072 points of its "
                                                "font's glyphs; drew it that far");
}

}  // namespace
}  // namespace quorval::view
