// The RIPscrip text window: ANSI text kept as cells and scrolled as cells. What changes is
// drawn onto the canvas before the next command and at the end, so that the picture changes
// in the file's order: a glyph or an erase covers the graphics before it, and is covered by
// those after it.
#pragma once

#include <string_view>
#include <vector>

#include "view/ansi_parser.h"
#include "view/canvas.h"
#include "view/warnings.h"

namespace quorval::view {

// Font sizes of |w: 0 8x8, 1 7x8, 2 8x14, 3 7x14, 4 16x14.
struct TextWindowBounds {
  int x0 = 0, y0 = 0, x1 = 79, y1 = 42;  // in cells, inclusive
  bool wrap = true;
  int font_size = 0;
};

struct Cell {
  unsigned char glyph = ' ';
  unsigned char attribute = 0x07;  // PC attribute: blink, background, bold, foreground
  bool written = false;            // cells never written leave the graphics under them
  bool changed = false;            // written since the window was last drawn
};

// Lines of the RIP file that one kind of loss touched: how many, and the first of them.
struct LostLines {
  int count = 0;
  int first = 0;
  int last = 0;  // a line is counted once however often it is touched
};

struct TextWindow {
  TextWindowBounds bounds;
  int columns = 80, rows = 43;
  // The rows as a ring, so that a scroll moves no cells: window row r is cells row
  // (top + r) % rows. row_lines holds the RIP file line that first wrote to each cells row.
  std::vector<Cell> cells = std::vector<Cell>(80 * 43);
  std::vector<int> row_lines = std::vector<int>(43);
  std::vector<unsigned char> changed_rows = std::vector<unsigned char>(43);  // by cells row
  int top = 0;
  int scrolled_rows = 0;  // scrolls since the window was last drawn, at most `rows`
  int column = 0, row = 0;  // the cursor, in the window
  bool pending_wrap = false;  // the last glyph filled the right column; the next one wraps
  int saved_column = 0, saved_row = 0;
  // The colours of SGR, combined into a cell's attribute as each glyph is written: foreground
  // 0 to 15, background 0 to 7.
  int foreground = 7, background = 0;
  bool bold = false, blink = false, reverse = false;
  AnsiParser parser;
  int held_line = 0;  // a line that ended in the bottom row of a window that does not scroll
  // Kept across windows: they report on the whole file.
  LostLines wrapped, overwritten, scrolled;
};

// The pixels of one of the window's cells, for each font size of |w from 0 to 4.
struct CellSize {
  int width, height;
};
CellSize cell_size(int font_size);

// The cell at a row and column of the window, 0-based, both inside it.
Cell& cell_at(TextWindow& window, int row, int column);
const Cell& cell_at(const TextWindow& window, int row, int column);

// |w: a new window; the cursor goes home.
void set_text_window(TextWindow& window, const TextWindowBounds& bounds);
// |*: a new window whose text is bright white on black until an SGR changes it.
void reset_text_window(TextWindow& window, const TextWindowBounds& bounds);
// |e, and |* and |E for the window's part: every cell blank in the current background.
void erase_text_window(TextWindow& window);

// Bytes outside RIP commands: ANSI escapes (SGR with bold and blink, A B C D H f s u, J K),
// CR, LF, TAB, BS; other bytes as CP437 glyphs. `line` is the RIP file's line they came from.
void feed_text(TextWindow& window, std::string_view bytes, int line, Warnings& warnings);

// Brings the canvas up to date with the window: moves its pixels up by the rows scrolled and
// draws the cells written since the last call, blinking cells in their visible phase.
void draw_text_window(TextWindow& window, Canvas& canvas);

// At the end of the file: lines that wrapped at the right edge, were written over in the
// bottom row, or were scrolled away, each kind as one warning with its count.
void finish_text_window(const TextWindow& window, Warnings& warnings);

}  // namespace quorval::view
