// The text window as a caller's terminal fills it: cells, cursor, colours, wrapping, scrolling,
// the warnings, and what it draws.
#include "view/text_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/bitmap_font.h"

namespace quorval::view {
namespace {

// A window of 10 x 4 cells of 8 x 8 at cell (2, 3) of the screen.
TextWindow window(bool wrap, int x1 = 11, int y1 = 6) {
  TextWindow w;
  set_text_window(w, {2, 3, x1, y1, wrap, 0});
  return w;
}

void feed(TextWindow& w, std::string_view bytes, int line = 1) {
  Warnings warnings;
  feed_text(w, bytes, line, warnings);
}

// The rows as text: "." for a cell never written.
std::vector<std::string> rows(const TextWindow& w) {
  std::vector<std::string> text;
  for (int r = 0; r < w.rows; ++r) {
    std::string row;
    for (int c = 0; c < w.columns; ++c) {
      const Cell& shown = cell_at(w, r, c);
      row += shown.written ? static_cast<char>(shown.glyph) : '.';
    }
    text.push_back(row);
  }
  return text;
}

struct CellsCase {
  const char* name;
  bool wrap;
  std::string bytes;
  std::vector<std::string> rows;
};

TEST(TextWindow, BytesLandInTheirCells) {
  const CellsCase cases[] = {
      {"text and line ends", true, "AB\r\nC\nD", {"AB........", "C.........", ".D........", ".........."}},
      {"cursor position, 1-based", true, "\x1b[2;3HX\x1b[fY", {"Y.........", "..X.......", "..........", ".........."}},
      {"a move of 0 moves by none", true, "AB\x1b[0DC\x1b[0B\x1b[0AD\x1b[0CE", {"ABCDE.....", "..........", "..........", ".........."}},
      {"a query of the terminal shows nothing", true, "A\x1b[!B\x1b[0!C\x1b[1!D", {"ABCD......", "..........", "..........", ".........."}},
      {"moves stop at the edges", true, "\x1b[99C\x1b[99BX\x1b[99A\x1b[99DY",
       {"Y.........", "..........", "..........", ".........X"}},
      {"up, down, forward, back", true, "\x1b[3B\x1b[4CA\x1b[2A\x1b[3DB",
       {"..........", "..B.......", "..........", "....A....."}},
      {"tab to the next multiple of 8, then the edge", true, "A\tB\tC", {"A.......BC", "..........", "..........", ".........."}},
      {"backspace moves back without erasing", true, "AB\bC\b\b\b\bD", {"DC........", "..........", "..........", ".........."}},
      {"save and restore", true, "\x1b[2;2H\x1b[sAB\x1b[HC\x1b[uD", {"C.........", ".DB.......", "..........", ".........."}},
      {"erase to the line's end", true, "ABCDE\x1b[3D\x1b[K", {"AB        ", "..........", "..........", ".........."}},
      {"erase to the line's start", true, "ABCDE\x1b[3D\x1b[1K", {"   DE.....", "..........", "..........", ".........."}},
      {"erase the line", true, "ABC\x1b[2K", {"          ", "..........", "..........", ".........."}},
      {"erase below", true, "AB\r\nCD\x1b[A\x1b[D\x1b[J", {"A         ", "          ", "          ", "          "}},
      {"erase above", true, "AB\r\nCD\x1b[1J", {"          ", "   .......", "..........", ".........."}},
      {"erase all, cursor home", true, "AB\x1b[2JC", {"C         ", "          ", "          ", "          "}},
      {"other sequences consumed", true, "\x1b[?25lA\x1b(BB\x1b[1;2 qC\x1b" "7D\x1b[5nE",
       {"ABCDE.....", "..........", "..........", ".........."}},
      {"a sequence broken off by a byte outside it", true, "\x1b[12\x80Z", {"\x80Z........", "..........", "..........", ".........."}},
      {"controls inside a sequence act where they stand", true, "AB\x1b[\r1CX", {"AX........", "..........", "..........", ".........."}},
      {"wrap on: on at the next row, in the column of the window's left edge", true, "0123456789AB", {"0123456789", "..AB......", "..........", ".........."}},
      {"a row filled exactly and CR LF leave no empty row", true, "0123456789\r\nX",
       {"0123456789", "X.........", "..........", ".........."}},
      {"scrolling moves the rows, the new row blank", true, "1\r\n2\r\n3\r\n4\r\n5\r\n6",
       {"3.........", "4.........", "5         ", "6         "}},
      {"wrap on: the bottom row wraps by scrolling", true, "\x1b[4;1H0123456789AB",
       {"..........", "..........", "0123456789", "  AB      "}},
      {"wrap off: on in the next row, in the column of the window's left edge", false, "0123456789AB\r\nC",
       {"0123456789", "..AB......", "C.........", ".........."}},
      {"wrap off: the bottom row written over from that column", false, "\x1b[4;1H0123456789AB",
       {"..........", "..........", "..........", "01AB456789"}},
      {"wrap off: a line feed still scrolls", false, "1\r\n2\r\n3\r\n4\r\n5", {"2.........", "3.........", "4.........", "5         "}},
  };
  for (const CellsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextWindow w = window(c.wrap);
    feed(w, c.bytes);
    EXPECT_EQ(rows(w), c.rows);
  }
}

TEST(TextWindow, WindowPastEightyColumnsWithoutWrapDoesNotScroll) {
  TextWindow w;
  set_text_window(w, {3, 4, 87, 6, false, 3});
  ASSERT_EQ(w.columns, 85);
  feed(w, "1\r\n2\r\n3\r\n4\r\n5");
  EXPECT_EQ(rows(w)[0].substr(0, 2), "1.");
  EXPECT_EQ(rows(w)[2].substr(0, 2), "5.");
}

struct AttributeCase {
  const char* sgr;
  unsigned char attribute;
};

TEST(TextWindow, SgrSetsThePcAttribute) {
  const AttributeCase cases[] = {
      {"", 0x07},          {"\x1b[31m", 0x04},        {"\x1b[1;32;44m", 0x1A},
      {"\x1b[33;45m", 0x56}, {"\x1b[1;5;36;41m", 0xCB}, {"\x1b[7m", 0x70},
      {"\x1b[1;7m", 0x78}, {"\x1b[1;31m\x1b[m", 0x07}, {"\x1b[1;5;7;34;42m\x1b[22;25;27m", 0x21},
      {"\x1b[35;46m\x1b[39;49m", 0x07}, {"\x1b[1;31;0;32m", 0x02}, {"\x1b[99;3;38m", 0x07},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.sgr)));
    TextWindow w = window(true);
    feed(w, std::string(c.sgr) + "A\x1b[K");
    EXPECT_EQ(cell_at(w, 0, 0).attribute, c.attribute);
    // Erased cells take the background only.
    EXPECT_EQ(cell_at(w, 0, 1).attribute, c.attribute & 0x70);
  }
}

TEST(TextWindow, SetAndEraseWindow) {
  TextWindow w = window(true);
  feed(w, "\x1b[44mAB\r\nC");
  erase_text_window(w);
  EXPECT_EQ(rows(w), std::vector<std::string>(4, "          "));
  EXPECT_EQ(cell_at(w, 3, 9).attribute, 0x10);
  feed(w, "D");
  EXPECT_EQ(rows(w)[0], "D         ");
  set_text_window(w, {0, 0, 2, 1, true, 2});
  EXPECT_EQ(rows(w), (std::vector<std::string>{"...", "..."}));
  // Bounds off the screen are cut to it.
  set_text_window(w, {200, 300, 900, 900, true, 9});
  EXPECT_EQ(w.bounds.font_size, 4);
  EXPECT_EQ(w.bounds.x1, 39);
  EXPECT_EQ(w.bounds.y1, 24);
  EXPECT_EQ(w.columns * w.rows, 1);
}

std::vector<std::string> texts(const Warnings& warnings) {
  std::vector<std::string> out;
  for (const Warning& w : warnings.items) out.push_back(std::to_string(w.line) + ": " + w.text);
  return out;
}

TEST(TextWindow, WarnsOfLinesWrappedOverwrittenAndScrolledAway) {
  Warnings warnings;
  TextWindow w = window(true);
  feed_text(w, "short\r\n", 5, warnings);
  feed_text(w, "a line too long for it\r\n", 6, warnings);  // three rows
  feed_text(w, "0123456789\r\n", 7, warnings);              // fits exactly
  feed_text(w, "another long line\r\n", 8, warnings);  // line 6's rows go, counted once
  finish_text_window(w, warnings);
  EXPECT_EQ(texts(warnings), (std::vector<std::string>{
                                 "6: 2 lines wrapped at the text window's right edge (first at line 6)",
                                 "5: 2 lines scrolled out of the top of the text window (first at line 5)"}));

  Warnings held;
  TextWindow wide;
  set_text_window(wide, {3, 4, 87, 5, false, 3});
  for (int line = 1; line <= 4; ++line) feed_text(wide, "text\r\n", line, held);
  finish_text_window(wide, held);
  EXPECT_EQ(texts(held), (std::vector<std::string>{
                             "2: 2 lines written over in the text window's bottom row (first at line 2)"}));

  Warnings none;
  TextWindow quiet = window(false);
  feed_text(quiet, "fits\r\n", 1, none);
  finish_text_window(quiet, none);
  EXPECT_TRUE(none.items.empty());
}

TEST(TextWindow, DrawsWrittenCellsInTheirFontSize) {
  const unsigned char glyph = 0xDB;  // the full block: every pixel of the cell is foreground
  struct DrawCase {
    int font_size, width, height;
  };
  for (const DrawCase c : {DrawCase{0, 8, 8}, {1, 7, 8}, {2, 8, 14}, {3, 7, 14}, {4, 16, 14}}) {
    SCOPED_TRACE(c.font_size);
    TextWindow w;
    set_text_window(w, {1, 1, 3, 2, true, c.font_size});
    feed(w, std::string("\x1b[1;5;34;42m") + static_cast<char>(glyph) + "\x1b[C\x1b[0m ");
    Canvas canvas;
    canvas.pixels.assign(canvas.pixels.size(), 6);
    draw_text_window(w, canvas);
    const int left = c.width, top = c.height;
    EXPECT_EQ(pixel_at(canvas, left, top), 9);  // bright blue, blinking shown lit
    EXPECT_EQ(pixel_at(canvas, left + c.width - 1, top + c.height - 1), 9);
    EXPECT_EQ(pixel_at(canvas, left - 1, top), 6);               // outside the window
    EXPECT_EQ(pixel_at(canvas, left + c.width, top), 6);         // a cell never written
    EXPECT_EQ(pixel_at(canvas, left + 2 * c.width, top), 0);     // a space on black
    EXPECT_EQ(pixel_at(canvas, left, top + c.height), 6);
  }
}

TEST(TextWindow, DrawsTheGlyphsColumnsAndRows) {
  const fonts::BitmapFont& font = fonts::cp437_font_8x14();
  for (const int font_size : {3, 4}) {
    SCOPED_TRACE(font_size);
    TextWindow w;
    set_text_window(w, {0, 0, 1, 0, true, font_size});
    feed(w, "\x1b[32;41mA");
    Canvas canvas;
    draw_text_window(w, canvas);
    const int scale = font_size == 4 ? 2 : 1;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 7 * scale; ++x) {
        EXPECT_EQ(pixel_at(canvas, x, y), fonts::glyph_pixel(font, 'A', x / scale, y) ? 2 : 4)
            << x << "," << y;
      }
    }
  }
}

TEST(TextWindow, AnyBytesStayBounded) {
  TextWindow w;
  set_text_window(w, {0, 0, 79, 42, true, 0});
  std::string noise;
  for (int i = 0; i < 1 << 20; ++i) noise.push_back(static_cast<char>((static_cast<unsigned>(i) * 2654435761u) >> 13));
  std::string big = "\x1b[" + std::string(100000, '9') + ";" + std::string(100000, '9') + "H";
  big += "\x1b[" + std::string(100000, ';') + "m\x1b[99999999999999999999999C\x1b[";
  const std::string line(32766, 'x');
  Warnings warnings;
  for (int i = 1; i <= 256; ++i) feed_text(w, i % 16 == 0 ? noise : i % 2 ? line + "\r\n" : big, i, warnings);
  EXPECT_EQ(w.cells.size(), 80u * 43u);
  EXPECT_GE(w.row, 0);
  EXPECT_LT(w.row, w.rows);
  EXPECT_GE(w.column, 0);
  EXPECT_LT(w.column, w.columns);
  const AnsiSequence& s = w.parser.sequence;
  EXPECT_LE(s.count, kAnsiParameterCount);
  for (int i = 0; i < s.count; ++i) EXPECT_LE(s.parameters[i], kAnsiParameterLimit);
  finish_text_window(w, warnings);
  EXPECT_EQ(warnings.items.size(), 2u);
}

}  // namespace
}  // namespace quorval::view
