#include "view/text_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/bitmap_font.h"

namespace quorval::view {

namespace {

// Cells of 7 x 8 show the 8 x 8 glyphs' first seven columns, 16 x 14 the 8 x 14 glyphs
// doubled; 7 x 14 has a font of its own.
struct CellFont {
  CellSize size;
  const fonts::BitmapFont& (*font)();
};
constexpr CellFont kCellFonts[5] = {{{8, 8}, fonts::cp437_font_8x8},
                                    {{7, 8}, fonts::cp437_font_8x8},
                                    {{8, 14}, fonts::cp437_font_8x14},
                                    {{7, 14}, fonts::cp437_font_7x14},
                                    {{16, 14}, fonts::cp437_font_8x14}};

// SGR numbers colours red-green-blue from the low bit; the PC attribute blue-green-red.
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void touch(LostLines& lost, int line) {
  if (lost.count != 0 && lost.last == line) return;
  if (lost.count == 0) lost.first = line;
  ++lost.count;
  lost.last = line;
}

unsigned char current_attribute(const TextWindow& w) {
  const int fg = w.reverse ? w.background : w.foreground;
  const int bg = w.reverse ? w.foreground : w.background;
  return static_cast<unsigned char>((w.blink ? 0x80 : 0) | bg << 4 | (w.bold ? 0x08 : 0) | fg);
}

Cell blank(const TextWindow& w) {
  return {' ', static_cast<unsigned char>(current_attribute(w) & 0x70), true};
}

std::size_t cells_row(const TextWindow& w, int row) {
  return static_cast<std::size_t>((w.top + row) % w.rows);
}

void write_cell(TextWindow& w, int row, int column, Cell cell) {
  cell.changed = true;
  cell_at(w, row, column) = cell;
  w.changed_rows[cells_row(w, row)] = 1;
}

void erase_cells(TextWindow& w, int row, int from_column, int to_column) {
  if (from_column >= to_column) return;
  Cell b = blank(w);
  b.changed = true;
  Cell* row_cells = &cell_at(w, row, 0);
  std::fill(row_cells + from_column, row_cells + to_column, b);
  w.changed_rows[cells_row(w, row)] = 1;
}

// The top row leaves the window. The terminal moves the window's pixels up, graphics and
// all, and blanks the new bottom row in the background colour.
void scroll_up(TextWindow& w) {
  const int leaving = w.row_lines[static_cast<std::size_t>(w.top)];
  if (leaving != 0) touch(w.scrolled, leaving);
  w.row_lines[static_cast<std::size_t>(w.top)] = 0;
  w.top = (w.top + 1) % w.rows;
  w.scrolled_rows = std::min(w.scrolled_rows + 1, w.rows);
  erase_cells(w, w.rows - 1, 0, w.columns);
}

// SyncTERM keeps the rows of a window without wrap still when the window runs past the
// 80 columns of its text screen: a line feed in the bottom row stays in that row.
bool scrolls(const TextWindow& w) { return w.bounds.wrap || w.bounds.x1 < 80; }

void line_feed(TextWindow& w, int line) {
  if (w.row + 1 < w.rows) {
    ++w.row;
  } else if (scrolls(w)) {
    scroll_up(w);
  } else {
    w.held_line = line;
  }
}

void move_to(TextWindow& w, int row, int column) {
  w.row = std::clamp(row, 0, w.rows - 1);
  w.column = std::clamp(column, 0, w.columns - 1);
  w.pending_wrap = false;
}

// Past the right edge the line goes on in the next row, scrolling at the bottom when the window
// has wrap on; with wrap off the bottom row is written over without scrolling. SyncTERM goes
// on in the column of the window's number that its left edge has on the screen, not in the
// window's first column.
void wrap_line(TextWindow& w, int line) {
  touch(w.wrapped, line);
  w.pending_wrap = false;
  if (w.bounds.wrap) {
    line_feed(w, line);
  } else if (w.row + 1 < w.rows) {
    ++w.row;
  }
  w.column = std::min(w.bounds.x0, w.columns - 1);
}

void put_glyph(TextWindow& w, unsigned char glyph, int line) {
  if (w.pending_wrap) wrap_line(w, line);
  if (w.held_line != 0 && w.row == w.rows - 1) {
    touch(w.overwritten, w.held_line);
    w.held_line = 0;
  }
  write_cell(w, w.row, w.column, {glyph, current_attribute(w), true, true});
  int& row_line = w.row_lines[cells_row(w, w.row)];
  if (row_line == 0) row_line = line;
  if (w.column + 1 < w.columns) {
    ++w.column;
  } else {
    w.pending_wrap = true;
  }
}

void control(TextWindow& w, unsigned char byte, int line) {
  switch (byte) {
    case '\r':
      w.column = 0;
      w.pending_wrap = false;
      break;
    case '\n':
      w.pending_wrap = false;
      line_feed(w, line);
      break;
    case '\b':
      move_to(w, w.row, w.column - 1);
      break;
    case '\t':
      move_to(w, w.row, (w.column / 8 + 1) * 8);
      break;
    case 0x00:
    case 0x07:  // the bell rings on the caller's side only
      break;
    default:
      put_glyph(w, byte, line);
  }
}

void select_graphic_rendition(TextWindow& w, const AnsiSequence& p) {
  for (int i = 0; i < std::max(p.count, 1); ++i) {
    const int n = i < p.count ? p.parameters[i] : 0;
    if (n >= 30 && n <= 37) {
      w.foreground = kPcColour[n - 30];
    } else if (n >= 40 && n <= 47) {
      w.background = kPcColour[n - 40];
    } else {
      switch (n) {
        case 0:
          w.foreground = 7, w.background = 0;
          w.bold = w.blink = w.reverse = false;
          break;
        case 1: w.bold = true; break;
        case 5:
        case 6: w.blink = true; break;
        case 7: w.reverse = true; break;
        case 22: w.bold = false; break;
        case 25: w.blink = false; break;
        case 27: w.reverse = false; break;
        case 39: w.foreground = 7; break;
        case 49: w.background = 0; break;
        default: break;
      }
    }
  }
}

// J and K: 0 from the cursor on, 1 up to and with the cursor, 2 all.
void erase(TextWindow& w, const AnsiSequence& p, bool whole_window) {
  const int mode = p.count == 0 ? 0 : p.parameters[0];
  if (mode > 2) return;
  const int from = mode == 0 ? w.column : 0;
  const int to = mode == 1 ? w.column + 1 : w.columns;
  erase_cells(w, w.row, from, to);
  if (!whole_window) return;
  for (int r = mode == 0 ? w.row + 1 : 0; r < (mode == 1 ? w.row : w.rows); ++r) {
    erase_cells(w, r, 0, w.columns);
  }
  if (mode == 2) move_to(w, 0, 0);
}

void sequence(TextWindow& w, const AnsiSequence& p) {
  // A move of 0 moves by none; only an absent count is 1.
  const int n = p.count == 0 ? 1 : p.parameters[0];
  switch (p.final) {
    case 'A': move_to(w, w.row - n, w.column); break;
    case 'B': move_to(w, w.row + n, w.column); break;
    case 'C': move_to(w, w.row, w.column + n); break;
    case 'D': move_to(w, w.row, w.column - n); break;
    case 'H':
    case 'f': move_to(w, n - 1, ansi_parameter(p, 1, 1) - 1); break;
    case 'J': erase(w, p, true); break;
    case 'K': erase(w, p, false); break;
    case 'm': select_graphic_rendition(w, p); break;
    case 's':
      w.saved_column = w.column;
      w.saved_row = w.row;
      break;
    case 'u': move_to(w, w.saved_row, w.saved_column); break;
    default: break;
  }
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

CellSize cell_size(int font_size) { return kCellFonts[std::clamp(font_size, 0, 4)].size; }

Cell& cell_at(TextWindow& w, int row, int column) {
  const int cells_row = (w.top + row) % w.rows;
  return w.cells[static_cast<std::size_t>(cells_row * w.columns + column)];
}

const Cell& cell_at(const TextWindow& w, int row, int column) {
  const int cells_row = (w.top + row) % w.rows;
  return w.cells[static_cast<std::size_t>(cells_row * w.columns + column)];
}

void set_text_window(TextWindow& w, const TextWindowBounds& bounds) {
  w.bounds = bounds;
  w.bounds.font_size = std::clamp(bounds.font_size, 0, 4);
  const CellSize size = cell_size(w.bounds.font_size);
  w.bounds.x1 = std::clamp(bounds.x1, 0, kScreenWidth / size.width - 1);
  w.bounds.y1 = std::clamp(bounds.y1, 0, kScreenHeight / size.height - 1);
  w.bounds.x0 = std::clamp(bounds.x0, 0, w.bounds.x1);
  w.bounds.y0 = std::clamp(bounds.y0, 0, w.bounds.y1);
  w.columns = w.bounds.x1 - w.bounds.x0 + 1;
  w.rows = w.bounds.y1 - w.bounds.y0 + 1;
  w.cells.assign(static_cast<std::size_t>(w.columns * w.rows), Cell{});
  w.row_lines.assign(static_cast<std::size_t>(w.rows), 0);
  w.changed_rows.assign(static_cast<std::size_t>(w.rows), 0);
  w.top = 0;
  w.scrolled_rows = 0;
  w.held_line = 0;
  move_to(w, 0, 0);
}

void reset_text_window(TextWindow& w, const TextWindowBounds& bounds) {
  set_text_window(w, bounds);
  w.foreground = 15;
  w.background = 0;
  w.bold = w.blink = w.reverse = false;
}

void erase_text_window(TextWindow& w) {
  for (int r = 0; r < w.rows; ++r) erase_cells(w, r, 0, w.columns);
  move_to(w, 0, 0);
}

void feed_text(TextWindow& w, std::string_view bytes, int line, Warnings&) {
  AnsiSequence finished;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (ansi_step(w.parser, byte, finished)) {
      case AnsiAction::kByte: control(w, byte, line); break;
      case AnsiAction::kSequence: sequence(w, finished); break;
      case AnsiAction::kNone: break;
    }
  }
}

void draw_text_window(TextWindow& w, Canvas& canvas) {
  const CellSize size = cell_size(w.bounds.font_size);
  if (w.scrolled_rows != 0) {
    scroll_pixels(canvas, w.bounds.x0 * size.width, (w.bounds.x1 + 1) * size.width,
                  w.bounds.y0 * size.height, (w.bounds.y1 + 1) * size.height,
                  w.scrolled_rows * size.height);
    w.scrolled_rows = 0;
  }
  const fonts::BitmapFont& font = kCellFonts[w.bounds.font_size].font();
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
  if (w.wrapped.count != 0) {
    warn(warnings, WarningKind::kLinesWrapped, w.wrapped.first,
         lost_warning(w.wrapped, "wrapped at the text window's right edge"));
  }
  if (w.overwritten.count != 0) {
    warn(warnings, WarningKind::kLinesOverwritten, w.overwritten.first,
         lost_warning(w.overwritten, "written over in the text window's bottom row"));
  }
  if (w.scrolled.count != 0) {
    warn(warnings, WarningKind::kLinesScrolled, w.scrolled.first,
         lost_warning(w.scrolled, "scrolled out of the top of the text window"));
  }
}

}  // namespace quorval::view
