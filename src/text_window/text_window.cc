#include "text_window/text_window.h"

#include <algorithm>
#include <array>

#include "base/screen_size.h"

namespace quorval {

namespace {

constexpr unsigned char kEscape = 0x1B;

// Outside a sequence every byte is a glyph but these, which control() acts on, and ESC.
constexpr std::array<bool, 256> kGlyphs = [] {
  std::array<bool, 256> glyphs{};
  glyphs.fill(true);
  for (const char control : {'\0', '\a', '\b', '\t', '\n', '\r', '\x1b'}) {
    glyphs[static_cast<unsigned char>(control)] = false;
  }
  return glyphs;
}();

constexpr CellSize kCellSizes[5] = {{8, 8}, {7, 8}, {8, 14}, {7, 14}, {16, 14}};

// SGR numbers colours red-green-blue from the low bit; the PC attribute blue-green-red.
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void touch(LostLines& lost, int line) {
  if (lost.count == 0) lost.first = line;
  if (line == lost.first) ++lost.times_first;
  if (lost.count != 0 && lost.last == line) return;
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

void erase_cells(TextWindow& w, int row, int from_column, int to_column) {
  if (!w.cells_kept || from_column >= to_column) return;
  Cell b = blank(w);
  b.changed = true;
  Cell* cells = &cell_at(w, row, 0);
  std::fill(cells + from_column, cells + to_column, b);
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

void line_feed(TextWindow& w, int line) {
  if (w.row + 1 < w.rows) {
    ++w.row;
  } else if (text_window_scrolls(w)) {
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

// A move of the text's own, which may stop at an edge.
void move_within(TextWindow& w, int row, int column, int line) {
  move_to(w, row, column);
  if (w.row != row || w.column != column) touch(w.stopped, line);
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

// Glyphs in a row, each in the cursor's cell: the cursor moves on, and past the right column
// the next glyph wraps. A run of them is written a row's part at a time. A window that keeps
// no cells is given only their count: `glyphs` is null.
void put_glyphs(TextWindow& w, const char* glyphs, int count, int line) {
  while (count > 0) {
    if (w.pending_wrap) wrap_line(w, line);
    if (w.held_line != 0 && w.row == w.rows - 1) {
      touch(w.overwritten, w.held_line);
      w.held_line = 0;
    }
    const int in_row = std::min(count, w.columns - w.column);
    const std::size_t row = cells_row(w, w.row);
    if (w.cells_kept) {
      const unsigned char attribute = current_attribute(w);
      Cell* cells = &w.cells[row * static_cast<std::size_t>(w.columns)] + w.column;
      for (int i = 0; i < in_row; ++i) {
        cells[i] = {static_cast<unsigned char>(glyphs[i]), attribute, true, true};
      }
      w.changed_rows[row] = 1;
      glyphs += in_row;
    }
    if (w.row_lines[row] == 0) w.row_lines[row] = line;
    w.column += in_row;
    if (w.column == w.columns) {
      w.column = w.columns - 1;
      w.pending_wrap = true;
    }
    count -= in_row;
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
      move_within(w, w.row, w.column - 1, line);
      break;
    case '\t':
      move_within(w, w.row, (w.column / 8 + 1) * 8, line);
      break;
    case 0x00:
    case 0x07:  // the bell rings on the caller's side only
      break;
    default: {
      const char glyph = static_cast<char>(byte);
      put_glyphs(w, &glyph, 1, line);
    }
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
        case 1:
          w.bold = true;
          break;
        case 5:
        case 6:
          w.blink = true;
          break;
        case 7:
          w.reverse = true;
          break;
        case 22:
          w.bold = false;
          break;
        case 25:
          w.blink = false;
          break;
        case 27:
          w.reverse = false;
          break;
        case 39:
          w.foreground = 7;
          break;
        case 49:
          w.background = 0;
          break;
        default:
          break;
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

void sequence(TextWindow& w, const AnsiSequence& p, int line) {
  // A move of 0 moves by none; only an absent count is 1.
  const int n = p.count == 0 ? 1 : p.parameters[0];
  switch (p.final) {
    case 'A':
      move_within(w, w.row - n, w.column, line);
      break;
    case 'B':
      move_within(w, w.row + n, w.column, line);
      break;
    case 'C':
      move_within(w, w.row, w.column + n, line);
      break;
    case 'D':
      move_within(w, w.row, w.column - n, line);
      break;
    case 'H':
    case 'f':
      move_within(w, ansi_parameter(p, 0, 1) - 1, ansi_parameter(p, 1, 1) - 1, line);
      break;
    case 'J':
      erase(w, p, true);
      break;
    case 'K':
      erase(w, p, false);
      break;
    case 'm':
      if (w.cells_kept) select_graphic_rendition(w, p);  // colours show only in cells
      break;
    case 's':
      w.saved_column = w.column;
      w.saved_row = w.row;
      break;
    case 'u':
      move_to(w, w.saved_row, w.saved_column);
      break;
    default:
      break;
  }
}

const char* glyph_run_end(const char* at, const char* end) {
  while (at != end && kGlyphs[static_cast<unsigned char>(*at)]) ++at;
  return at;
}

}  // namespace

CellSize cell_size(int font_size) { return kCellSizes[std::clamp(font_size, 0, 4)]; }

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
  w.cells.assign(w.cells_kept ? static_cast<std::size_t>(w.columns * w.rows) : 0, Cell{});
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

// SyncTERM keeps the rows of a window without wrap still when the window runs past the
// 80 columns of its text screen: a line feed in the bottom row stays in that row.
bool text_window_scrolls(const TextWindow& w) { return w.bounds.wrap || w.bounds.x1 < 80; }

void feed_text(TextWindow& w, std::string_view text, int line) {
  // Runs of glyphs and whole sequences are taken at once, the rest byte by byte.
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end) {
    const auto byte = static_cast<unsigned char>(*at);
    if (kGlyphs[byte] && w.parser.state == AnsiParser::State::kGround) {
      const char* run_end = glyph_run_end(at + 1, end);
      if (w.cells_kept) {
        put_glyphs(w, at, static_cast<int>(run_end - at), line);
        at = run_end;
        continue;
      }
      // Without cells a colour changes nothing, and the glyphs on both sides of it go in as
      // one run: a drawn screen changes colours every few glyphs.
      std::size_t count = static_cast<std::size_t>(run_end - at);
      at = run_end;
      for (const char* final;
           (final = ansi_parameters_end(at, end)) != nullptr && final != end && *final == 'm';) {
        run_end = glyph_run_end(final + 1, end);
        count += static_cast<std::size_t>(run_end - final - 1);
        at = run_end;
      }
      put_glyphs(w, nullptr, static_cast<int>(count), line);
      continue;
    }
    // Outside a sequence a byte that is no glyph and no escape is a control: CR, LF...
    if (byte != kEscape && w.parser.state == AnsiParser::State::kGround) {
      control(w, byte, line);
      ++at;
      continue;
    }
    // An escape ends whatever the parser was in.
    if (const std::size_t length = ansi_plain_sequence(at, end); length != 0) {
      w.parser.state = AnsiParser::State::kGround;
      if (at[length - 1] != 'm' || w.cells_kept) {
        AnsiSequence finished;
        read_plain_sequence({at, length}, finished);
        sequence(w, finished, line);
      }
      at += length;
      continue;
    }
    AnsiSequence finished;
    switch (ansi_step(w.parser, byte, finished)) {
      case AnsiAction::kByte:
        control(w, byte, line);
        break;
      case AnsiAction::kSequence:
        sequence(w, finished, line);
        break;
      case AnsiAction::kNone:
        break;
    }
    ++at;
  }
}

}  // namespace quorval
