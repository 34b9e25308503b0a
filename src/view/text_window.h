// The RIPscrip text window: ANSI text kept as cells and scrolled as cells, drawn onto the
// canvas when the file ends.
#pragma once

#include <string_view>
#include <vector>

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
};

// Fields beyond these are the implementer's; the renderer uses only the operations below.
struct TextWindow {
  TextWindowBounds bounds;
  std::vector<Cell> cells;
  // cursor, saved cursor, current attribute, escape-parser state, counters for warnings...
};

// |w: a new window; the cursor goes home.
void set_text_window(TextWindow& window, const TextWindowBounds& bounds);
// |e, and |* and |E for the window's part: every cell blank in the current background.
void erase_text_window(TextWindow& window);

// Bytes outside RIP commands: ANSI escapes (SGR with bold and blink, A B C D H f s u, J K),
// CR, LF, TAB, BS; other bytes as CP437 glyphs. `line` is the RIP file's line they came from.
void feed_text(TextWindow& window, std::string_view bytes, int line, Warnings& warnings);

// Draws the window's cells onto the canvas, blinking cells in their visible phase.
void draw_text_window(const TextWindow& window, Canvas& canvas);

// At the end of the file: lines that wrapped, were cut at the right edge, or were scrolled
// away, each kind as one warning with its count.
void finish_text_window(const TextWindow& window, Warnings& warnings);

}  // namespace quorval::view
