#include "view/text_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/bitmap_font.h"

namespace quorval::view {

namespace {

// Cells of 7 x 8 show the 8 x 8 glyphs' first seven columns, 16 x 14 the 8 x 14 glyphs
// doubled; 7 x 14 has a font of its own. By font size of |w.
using CellFont = const fonts::BitmapFont& (*)();
constexpr CellFont kCellFonts[5] = {fonts::cp437_font_8x8, fonts::cp437_font_8x8,
                                    fonts::cp437_font_8x14, fonts::cp437_font_7x14,
                                    fonts::cp437_font_8x14};

std::size_t cells_row(const TextWindow& w, int row) {
  return static_cast<std::size_t>((w.top + row) % w.rows);
}

// The cell's pixels, a row of the glyph at a time; every cell of a window lies on the screen.
void draw_cell(const Cell& cell, const fonts::BitmapFont& font, int cell_width, int left, int top,
               Canvas& canvas) {
  const auto foreground = static_cast<std::uint8_t>(cell.attribute & 0x0F);
  const auto background = static_cast<std::uint8_t>(cell.attribute >> 4 & 0x07);
  const int shift = cell_width == 16 ? 1 : 0;  // size 4 doubles each column
  const std::uint8_t* glyph_rows = font.rows + cell.glyph * font.height;
  for (int y = 0; y < font.height; ++y) {
    std::uint8_t* pixel = &canvas.pixels[static_cast<std::size_t>((top + y) * kScreenWidth + left)];
    const unsigned bits = glyph_rows[y];
    for (int x = 0; x < cell_width; ++x) {
      pixel[x] = (bits & (0x80u >> (x >> shift))) != 0 ? foreground : background;
    }
  }
}

// A block of pixels of the screen in one colour.
void fill_cells(Canvas& canvas, int left, int top, int width, int height, int colour) {
  if (width == kScreenWidth) {  // whole rows lie end to end: one fill
    std::memset(&canvas.pixels[static_cast<std::size_t>(top * kScreenWidth)], colour,
                static_cast<std::size_t>(height * kScreenWidth));
    return;
  }
  for (int y = top; y < top + height; ++y) {
    std::memset(&canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + left)], colour,
                static_cast<std::size_t>(width));
  }
}

// Moves the pixels of columns [x0, x1) and rows [y0, y1) up by `by` rows; the rows left at
// the bottom keep their pixels until the cells drawn over them.
void scroll_pixels(Canvas& canvas, int x0, int x1, int y0, int y1, int by) {
  x1 = std::min(x1, kScreenWidth);
  y1 = std::min(y1, kScreenHeight);
  if (y0 + by >= y1) return;
  if (x0 == 0 && x1 == kScreenWidth) {  // whole rows lie end to end: one move
    std::memmove(&canvas.pixels[static_cast<std::size_t>(y0 * kScreenWidth)],
                 &canvas.pixels[static_cast<std::size_t>((y0 + by) * kScreenWidth)],
                 static_cast<std::size_t>((y1 - y0 - by) * kScreenWidth));
    return;
  }
  for (int y = y0; y + by < y1; ++y) {
    std::memmove(&canvas.pixels[static_cast<std::size_t>(y * kScreenWidth + x0)],
                 &canvas.pixels[static_cast<std::size_t>((y + by) * kScreenWidth + x0)],
                 static_cast<std::size_t>(x1 - x0));
  }
}

std::string lost_warning(const LostLines& lost, const char* what) {
  return std::to_string(lost.count) + (lost.count == 1 ? " line " : " lines ") + what +
         " (first at line " + std::to_string(lost.first) + ")";
}

}  // namespace

void draw_text_window(TextWindow& w, Canvas& canvas) {
  const CellSize size = cell_size(w.bounds.font_size);
  if (w.scrolled_rows != 0) {
    scroll_pixels(canvas, w.bounds.x0 * size.width, (w.bounds.x1 + 1) * size.width,
                  w.bounds.y0 * size.height, (w.bounds.y1 + 1) * size.height,
                  w.scrolled_rows * size.height);
    w.scrolled_rows = 0;
  }
  const fonts::BitmapFont& font = kCellFonts[w.bounds.font_size]();
  for (int r = 0; r < w.rows; ++r) {
    unsigned char& row_changed = w.changed_rows[cells_row(w, r)];
    if (row_changed == 0) continue;
    row_changed = 0;
    Cell* cells = &cell_at(w, r, 0);
    const int top = (w.bounds.y0 + r) * size.height;
    for (int c = 0; c < w.columns;) {
      Cell& cell = cells[c];
      if (!cell.changed) {
        ++c;
        continue;
      }
      cell.changed = false;
      const int left = (w.bounds.x0 + c) * size.width;
      if (cell.glyph != ' ') {
        draw_cell(cell, font, size.width, left, top, canvas);
        ++c;
        continue;
      }
      // Blanks of one background side by side, as an erase leaves them: their pixels all in
      // one colour, a row of them at a time.
      int end = c + 1;
      while (end < w.columns && cells[end].changed && cells[end].glyph == ' ' &&
             ((cells[end].attribute ^ cell.attribute) & 0x70) == 0) {
        cells[end++].changed = false;
      }
      fill_cells(canvas, left, top, (end - c) * size.width, size.height, cell.attribute >> 4 & 7);
      c = end;
    }
  }
}

void finish_text_window(const TextWindow& w, Warnings& warnings) {
  struct Loss {
    LostLines TextWindow::*lines;
    WarningKind kind;
    const char* what;
  };
  static constexpr Loss kLosses[] = {
      {&TextWindow::wrapped, WarningKind::kLinesWrapped, "wrapped at the text window's right edge"},
      {&TextWindow::overwritten, WarningKind::kLinesOverwritten,
       "written over in the text window's bottom row"},
      {&TextWindow::scrolled, WarningKind::kLinesScrolled,
       "scrolled out of the top of the text window"},
      {&TextWindow::stopped, WarningKind::kCursorStopped,
       "moved the cursor past the text window's edge, where it stopped"},
  };
  for (const Loss& loss : kLosses) {
    const LostLines& lost = w.*loss.lines;
    if (lost.count != 0) warn(warnings, loss.kind, lost.first, lost_warning(lost, loss.what));
  }
}

}  // namespace quorval::view
