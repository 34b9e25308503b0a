// The text window as a caller's terminal fills it: cells, cursor, colours, wrapping, scrolling,
// and what it reports of the lines written into it.
#include "text_window/text_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorval {
namespace {

// A window of 10 x 4 cells of 8 x 8 at cell (2, 3) of the screen.
TextWindow window(bool wrap, int x1 = 11, int y1 = 6) {
  // Bounds are inclusive, so 2 to 11 gives 10 columns and 3 to 6 gives 4 rows. The left edge
  // matters beyond the size: wrapped text goes on in column 2 of the window, so another x0 would
  // change the expected rows.
  TextWindow w;
  set_text_window(w, {2, 3, x1, y1, wrap, 0});
  return w;
}

// Line numbers start at 1 because row_lines uses 0 for a row no line has written to, and a scroll
// does not report such a row.
void feed(TextWindow& w, std::string_view bytes, int line = 1) { feed_text(w, bytes, line); }

// The rows as text: "." for a cell never written.
std::vector<std::string> rows(const TextWindow& w) {
  std::vector<std::string> text;
  // cell_at goes through the ring, so rows come out from the top of the window even after scrolls
  // have moved `top`. An erased cell counts as written and shows as a space, which is how the
  // cases tell an erase from untouched cells.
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

// `rows` is the whole window expected after `bytes`, 4 strings of 10 characters for the default
// window. `name` only labels a failure.
struct CellsCase {
  const char* name;
  bool wrap;
  std::string bytes;
  std::vector<std::string> rows;
};

TEST(TextWindow, BytesLandInTheirCells) {
  // In the wrap cases the ten digits fill a row and only set pending_wrap; the A then wraps to
  // column min(2, 9) = 2. CR or LF clears the pending wrap, so an exactly full row leaves no empty
  // one. The literal before "7D" is split because a hex escape would take the 7 as another of its
  // digits.
  const CellsCase cases[] = {
      {"text and line ends",
       true,
       "AB\r\nC\nD",
       {"AB........", "C.........", ".D........", ".........."}},
      {"cursor position, 1-based",
       true,
       "\x1b[2;3HX\x1b[fY",
       {"Y.........", "..X.......", "..........", ".........."}},
      {"a move of 0 moves by none",
       true,
       "AB\x1b[0DC\x1b[0B\x1b[0AD\x1b[0CE",
       {"ABCDE.....", "..........", "..........", ".........."}},
      {"a query of the terminal shows nothing",
       true,
       "A\x1b[!B\x1b[0!C\x1b[1!D",
       {"ABCD......", "..........", "..........", ".........."}},
      {"moves stop at the edges",
       true,
       "\x1b[99C\x1b[99BX\x1b[99A\x1b[99DY",
       {"Y.........", "..........", "..........", ".........X"}},
      {"up, down, forward, back",
       true,
       "\x1b[3B\x1b[4CA\x1b[2A\x1b[3DB",
       {"..........", "..B.......", "..........", "....A....."}},
      {"tab to the next multiple of 8, then the edge",
       true,
       "A\tB\tC",
       {"A.......BC", "..........", "..........", ".........."}},
      {"backspace moves back without erasing",
       true,
       "AB\bC\b\b\b\bD",
       {"DC........", "..........", "..........", ".........."}},
      {"save and restore",
       true,
       "\x1b[2;2H\x1b[sAB\x1b[HC\x1b[uD",
       {"C.........", ".DB.......", "..........", ".........."}},
      {"erase to the line's end",
       true,
       "ABCDE\x1b[3D\x1b[K",
       {"AB        ", "..........", "..........", ".........."}},
      {"erase to the line's start",
       true,
       "ABCDE\x1b[3D\x1b[1K",
       {"   DE.....", "..........", "..........", ".........."}},
      {"erase the line",
       true,
       "ABC\x1b[2K",
       {"          ", "..........", "..........", ".........."}},
      {"erase below",
       true,
       "AB\r\nCD\x1b[A\x1b[D\x1b[J",
       {"A         ", "          ", "          ", "          "}},
      {"erase above",
       true,
       "AB\r\nCD\x1b[1J",
       {"          ", "   .......", "..........", ".........."}},
      {"erase all, cursor home",
       true,
       "AB\x1b[2JC",
       {"C         ", "          ", "          ", "          "}},
      {"other sequences consumed",
       true,
       "\x1b[?25lA\x1b(BB\x1b[1;2 qC\x1b"
       "7D\x1b[5nE",
       {"ABCDE.....", "..........", "..........", ".........."}},
      {"a sequence broken off by a byte outside it",
       true,
       "\x1b[12\x80Z",
       {"\x80Z........", "..........", "..........", ".........."}},
      {"controls inside a sequence act where they stand",
       true,
       "AB\x1b[\r1CX",
       {"AX........", "..........", "..........", ".........."}},
      {"wrap on: on at the next row, in the column of the window's left edge",
       true,
       "0123456789AB",
       {"0123456789", "..AB......", "..........", ".........."}},
      {"a row filled exactly and CR LF leave no empty row",
       true,
       "0123456789\r\nX",
       {"0123456789", "X.........", "..........", ".........."}},
      {"scrolling moves the rows, the new row blank",
       true,
       "1\r\n2\r\n3\r\n4\r\n5\r\n6",
       {"3.........", "4.........", "5         ", "6         "}},
      {"wrap on: the bottom row wraps by scrolling",
       true,
       "\x1b[4;1H0123456789AB",
       {"..........", "..........", "0123456789", "  AB      "}},
      {"wrap off: on in the next row, in the column of the window's left edge",
       false,
       "0123456789AB\r\nC",
       {"0123456789", "..AB......", "C.........", ".........."}},
      {"wrap off: the bottom row written over from that column",
       false,
       "\x1b[4;1H0123456789AB",
       {"..........", "..........", "..........", "01AB456789"}},
      {"wrap off: a line feed still scrolls",
       false,
       "1\r\n2\r\n3\r\n4\r\n5",
       {"2.........", "3.........", "4.........", "5         "}},
  };
  for (const CellsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, since cursor, colours and parser state would otherwise carry
    // over from one case to the next.
    TextWindow w = window(c.wrap);
    feed(w, c.bytes);
    EXPECT_EQ(rows(w), c.rows);
  }
}

TEST(TextWindow, WindowPastEightyColumnsWithoutWrapDoesNotScroll) {
  TextWindow w;
  // Right edge 87 with wrap off is what stops the scrolling: text_window_scrolls needs wrap or x1
  // below 80. The width is checked first because cutting the bounds to the screen could bring x1
  // back under that limit.
  set_text_window(w, {3, 4, 87, 6, false, 3});
  ASSERT_EQ(w.columns, 85);
  // The window has 3 rows, so 1, 2 and 3 fill it, then 4 and 5 are each written over the bottom
  // row. Two scrolls would have left 3 in the top row instead of 1.
  feed(w, "1\r\n2\r\n3\r\n4\r\n5");
  EXPECT_EQ(rows(w)[0].substr(0, 2), "1.");
  EXPECT_EQ(rows(w)[2].substr(0, 2), "5.");
}

struct AttributeCase {
  const char* sgr;
  unsigned char attribute;
};

TEST(TextWindow, SgrSetsThePcAttribute) {
  // An attribute is blink 80h, background times 16, bold 08h and foreground, added up. For
  // 1;32;44, green is 2 and blue is 1, so 10h + 08h + 2 = 1Ah. Reverse swaps the two colours but
  // leaves bold on the low half: 1;7 gives 78h, not F0h. Parameters apply from left to right, so a
  // 0 in the middle drops what came before it.
  const AttributeCase cases[] = {
      {"", 0x07},
      {"\x1b[31m", 0x04},
      {"\x1b[1;32;44m", 0x1A},
      {"\x1b[33;45m", 0x56},
      {"\x1b[1;5;36;41m", 0xCB},
      {"\x1b[7m", 0x70},
      {"\x1b[1;7m", 0x78},
      {"\x1b[1;31m\x1b[m", 0x07},
      {"\x1b[1;5;7;34;42m\x1b[22;25;27m", 0x21},
      {"\x1b[35;46m\x1b[39;49m", 0x07},
      {"\x1b[1;31;0;32m", 0x02},
      {"\x1b[99;3;38m", 0x07},
  };
  for (const AttributeCase& c : cases) {
    // PrintToString writes the escape byte in readable form, so that a failure message does not
    // send a live sequence to the terminal.
    SCOPED_TRACE(testing::PrintToString(std::string(c.sgr)));
    TextWindow w = window(true);
    // The A lands in column 0 and moves the cursor on, so the K erases from column 1 and both
    // cells can be checked after one feed.
    feed(w, std::string(c.sgr) + "A\x1b[K");
    EXPECT_EQ(cell_at(w, 0, 0).attribute, c.attribute);
    // Erased cells take the background only.
    EXPECT_EQ(cell_at(w, 0, 1).attribute, c.attribute & 0x70);
  }
}

TEST(TextWindow, SetAndEraseWindow) {
  TextWindow w = window(true);
  // SGR 44 is blue, 1 in the PC order, so the blanks of the erase that follows carry attribute
  // 10h.
  feed(w, "\x1b[44mAB\r\nC");
  erase_text_window(w);
  EXPECT_EQ(rows(w), std::vector<std::string>(4, "          "));
  EXPECT_EQ(cell_at(w, 3, 9).attribute, 0x10);
  // D landing in the first column shows that the erase also sent the cursor home; it stood in the
  // second row after the C.
  feed(w, "D");
  EXPECT_EQ(rows(w)[0], "D         ");
  // Unlike an erase, a new window starts with cells not written, so the graphics under it stay:
  // dots here, not spaces.
  set_text_window(w, {0, 0, 2, 1, true, 2});
  EXPECT_EQ(rows(w), (std::vector<std::string>{"...", "..."}));
  // Bounds off the screen are cut to it.
  set_text_window(w, {200, 300, 900, 900, true, 9});
  // The font size is cut first, because the cell size decides how many columns and rows the screen
  // has. The left and top edges are then cut to the right and bottom ones, which leaves one cell
  // rather than an empty window; the ring takes remainders by `rows`, so it must not be 0.
  EXPECT_EQ(w.bounds.font_size, 4);
  EXPECT_EQ(w.bounds.x1, 39);
  EXPECT_EQ(w.bounds.y1, 24);
  EXPECT_EQ(w.columns * w.rows, 1);
}

// What each line did, as the model reports it: the lines touched by each kind, the first of them
// and how often that first one was.
struct ReportCase {
  const char* name;
  TextWindowBounds bounds;
  std::vector<std::string> lines;  // fed as lines 1, 2, ... each with CR LF
  // Each is given as count, first, last, times_first; {} means that no line was touched.
  LostLines wrapped, overwritten, scrolled, stopped;
};

// LostLines has no comparison of its own. As text, all four numbers are compared at once and a
// failure shows them by name.
std::string shown(const LostLines& l) {
  return std::to_string(l.count) + " from " + std::to_string(l.first) + " to " +
         std::to_string(l.last) + ", first " + std::to_string(l.times_first) + " times";
}

TEST(TextWindow, ReportsWhatHappenedToEachLine) {
  const TextWindowBounds wrapping{2, 3, 11, 6, true, 0};  // 10 x 4, scrolls
  const TextWindowBounds wide{3, 4, 87, 6, false, 3};     // 85 x 3, does not scroll
  // Wrap is off, but the right edge 77 is below 80, so this window still scrolls.
  const TextWindowBounds narrow{1, 6, 77, 10, false, 0};  // 77 x 5, wrap off, scrolls
  const std::string row_of_80(80, 'x');
  const ReportCase cases[] = {
      {"fits", wrapping, {"0123456789", "short"}, {}, {}, {}, {}},
      {"wraps into three rows", wrapping, {"a line too long for it"}, {1, 1, 1, 2}, {}, {}, {}},
      {"a wrap scrolls its first rows away",
       wrapping,
       {"1", "2", "3", "0123456789AB"},
       {1, 4, 4, 1},
       {},
       {2, 1, 2, 1},
       {}},
      {"the last column filled exactly does not wrap",
       wrapping,
       {"0123456789", "X"},
       {},
       {},
       {},
       {}},
      {"each line feed in the bottom row scrolls a line away",
       wrapping,
       {"a", "b", "c", "d", "e", "f"},
       {},
       {},
       {3, 1, 3, 1},
       {}},
      {"lines past the bottom written over it",
       wide,
       {"1", "2", "3", "4", "5"},
       {},
       {2, 3, 4, 1},
       {},
       {}},
      {"an 80-column line wraps in 77 columns", narrow, {row_of_80}, {1, 1, 1, 1}, {}, {}, {}},
      {"cursor moves stop at the edges",
       wrapping,
       {"A\x1b[99C", "\x1b[9;1HB", "\x1b[0;0HC"},
       {},
       {},
       {1, 1, 1, 1},
       {2, 1, 2, 1}},
      {"a TAB past the last stop and BS at the left edge stop",
       wrapping,
       {"\t\t", "\b"},
       {},
       {},
       {},
       {2, 1, 2, 1}},
      {"a TAB stopped at the edge, then text wraps",
       wrapping,
       {"\t\t0123"},
       {1, 1, 1, 1},
       {},
       {},
       {1, 1, 1, 1}},
      {"a lone LF keeps the column", wrapping, {"01234567\n89AB"}, {1, 1, 1, 1}, {}, {}, {}},
      {"a CR alone goes back over the row", wrapping, {"0123456789\rABC"}, {}, {}, {}, {}},
      {"erases move nothing", wrapping, {"AB\x1b[K\x1b[2J\x1b[1K"}, {}, {}, {}, {}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextWindow w;
    set_text_window(w, c.bounds);
    // The last line gets its CR LF too, and that line feed counts: six lines in 4 rows scroll
    // three away, not two.
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      feed_text(w, c.lines[i] + "\r\n", static_cast<int>(i) + 1);
    }
    EXPECT_EQ(shown(w.wrapped), shown(c.wrapped)) << "wrapped";
    EXPECT_EQ(shown(w.overwritten), shown(c.overwritten)) << "overwritten";
    EXPECT_EQ(shown(w.scrolled), shown(c.scrolled)) << "scrolled";
    EXPECT_EQ(shown(w.stopped), shown(c.stopped)) << "stopped";
  }
}

TEST(TextWindow, AnyBytesStayBounded) {
  TextWindow w;
  set_text_window(w, {0, 0, 79, 42, true, 0});
  std::string noise;
  // Unsigned multiplication wraps around by definition, so the noise is the same on every run and
  // a failure can be repeated.
  for (int i = 0; i < 1 << 20; ++i)
    noise.push_back(static_cast<char>((static_cast<unsigned>(i) * 2654435761u) >> 13));
  // A value is cut to 9999 after each digit, so the next step reaches at most 99999 and an int
  // cannot overflow however many digits come.
  std::string big = "\x1b[" + std::string(100000, '9') + ";" + std::string(100000, '9') + "H";
  // Far more separators than there are parameter slots, then a number too large for an int. The
  // open sequence at the end leaves the parser inside it, so the next feed starts in the middle of
  // a sequence.
  big += "\x1b[" + std::string(100000, ';') + "m\x1b[99999999999999999999999C\x1b[";
  const std::string line(32766, 'x');
  // Every 16th feed is noise, odd ones are the long line and the other even ones `big`, all into
  // one window so that state left by one kind meets the next.
  for (int i = 1; i <= 256; ++i) feed_text(w, i % 16 == 0 ? noise : i % 2 ? line + "\r\n" : big, i);
  EXPECT_EQ(w.cells.size(), 80u * 43u);
  EXPECT_GE(w.row, 0);
  EXPECT_LT(w.row, w.rows);
  // A full row leaves the cursor on the last column with pending_wrap set, so `column` does not
  // stay at `columns`.
  EXPECT_GE(w.column, 0);
  EXPECT_LT(w.column, w.columns);
  // Sequences taken whole by feed_text are read into a local; this one holds what ansi_step last
  // gathered byte by byte.
  const AnsiSequence& s = w.parser.sequence;
  EXPECT_LE(s.count, kAnsiParameterCount);
  for (int i = 0; i < s.count; ++i) EXPECT_LE(s.parameters[i], kAnsiParameterLimit);
  EXPECT_GT(w.wrapped.count, 0);
  EXPECT_GT(w.scrolled.count, 0);
  // With wrap on, a line feed in the bottom row scrolls, so no line is held there to be written
  // over.
  EXPECT_EQ(w.overwritten.count, 0);
}

}  // namespace
}  // namespace quorval
