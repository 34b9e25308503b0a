// The RIPscrip text window: ANSI text kept as cells and scrolled as cells, and what happened to
// the lines written into it. The viewer draws the cells onto its canvas; the converter runs a
// screen's lines through its border's window to tell the sysop what callers will see.
#pragma once

#include <string_view>
#include <vector>

#include "text_window/ansi_parser.h"

namespace quorval {

// Font sizes of |w: 0 8x8, 1 7x8, 2 8x14, 3 7x14, 4 16x14.
struct TextWindowBounds {
  int x0 = 0, y0 = 0, x1 = 79, y1 = 42;  // in cells, inclusive
  bool wrap = true;
  int font_size = 0;

  bool operator==(const TextWindowBounds&) const = default;
};

struct Cell {
  unsigned char glyph = ' ';
  unsigned char attribute = 0x07;  // PC attribute: blink, background, bold, foreground
  bool written = false;            // cells never written leave the graphics under them
  bool changed = false;            // written since the window was last drawn
};

// Lines that one kind of loss touched: how many, and the first of them. Lines are numbered by
// whoever feeds them: the viewer by the RIP file's lines, the converter by the screen's.
struct LostLines {
  int count = 0;
  int first = 0;
  int last = 0;         // a line is counted once however often it is touched
  int times_first = 0;  // how often the first was touched: a line that wraps twice takes 3 rows
};

// A window takes its size and its cells from set_text_window, before any text.
struct TextWindow {
  // Only a window that is drawn needs its cells and colours; without them it follows the
  // cursor, and the lines, all the same.
  bool cells_kept = true;
  TextWindowBounds bounds;
  int columns = 0, rows = 0;
  // The rows as a ring, so that a scroll moves no cells: window row r is cells row
  // (top + r) % rows. row_lines holds the line that first wrote to each cells row.
  std::vector<Cell> cells;
  std::vector<int> row_lines;
  std::vector<unsigned char> changed_rows;  // by cells row
  int top = 0;
  int scrolled_rows = 0;      // scrolls since the window was last drawn, at most `rows`
  int column = 0, row = 0;    // the cursor, in the window
  bool pending_wrap = false;  // the last glyph filled the right column; the next one wraps
  int saved_column = 0, saved_row = 0;
  // The colours of SGR, combined into a cell's attribute as each glyph is written: foreground
  // 0 to 15, background 0 to 7.
  int foreground = 7, background = 0;
  bool bold = false, blink = false, reverse = false;
  AnsiParser parser;
  int held_line = 0;  // a line that ended in the bottom row of a window that does not scroll
  // Kept across windows: they report on all the text. Lines that wrapped at the right edge,
  // were written over in the bottom row, scrolled out of the top, or moved the cursor past an
  // edge, where it stopped.
  LostLines wrapped, overwritten, scrolled, stopped;
};

// The pixels of one of the window's cells, for each font size of |w from 0 to 4.
struct CellSize {
  int width, height;
};
CellSize cell_size(int font_size);

// The cell at a row and column of the window, 0-based, both inside it, of a window that keeps
// its cells.
Cell& cell_at(TextWindow& window, int row, int column);
const Cell& cell_at(const TextWindow& window, int row, int column);

// |w: a new window, cut to the screen; the cursor goes home.
void set_text_window(TextWindow& window, const TextWindowBounds& bounds);
// |*: a new window whose text is bright white on black until an SGR changes it.
void reset_text_window(TextWindow& window, const TextWindowBounds& bounds);
// |e, and |* and |E for the window's part: every cell blank in the current background.
void erase_text_window(TextWindow& window);

// Whether a line feed in the bottom row scrolls the window; when it does not, the next line is
// written over that row.
bool text_window_scrolls(const TextWindow& window);

// Text: ANSI escapes (SGR with bold and blink, A B C D H f s u, J K), CR, LF, TAB, BS; other
// bytes as CP437 glyphs. `line` is the line they came from.
void feed_text(TextWindow& window, std::string_view bytes, int line);

}  // namespace quorval
