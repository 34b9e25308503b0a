/*
 * Runs the program on a pseudo-terminal, collects what it wrote, feeds that to libvterm and turns
 * the resulting cells, cursor and pen into a Screen. For a child, start_in_pty forks and
 * finish_in_pty reads, reaps and takes the screen; PtyTerminal does the reading part for code in
 * this process. blank_screen and the paint functions build the expected screen in the same colour
 * numbers, and same_screen compares the two and explains a difference.
 */
#include "support/pty_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdlib>
#include <vector>

#include "console/cp437.h"

namespace quorval::testing {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// The PC colour number of each ECMA-48 hue index.
constexpr int kPcOfEcmaHue[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The default is tested first because libvterm keeps it as a flag beside an RGB or index value.
// ECMA-48 swaps red and blue against the PC order, so index 9, bright red, gives 4 + 8 = 12;
// indexes above 15 count as direct colours.
int pc_colour(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return kTerminalDefault;
  }
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return kDirectColour;
  return kPcOfEcmaHue[colour.indexed.idx & 7] + (colour.indexed.idx & 8);
}

// One to four bytes by the size of the code: U+2588 becomes E2 96 88.
void append_utf8(std::string& out, char32_t code) {
  const auto c = static_cast<unsigned>(code);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// libvterm as the terminal: bytes in, cells out.
class ScreenReader {
 public:
  // The callbacks are set before the reset, so that the properties it announces reach
  // cursor_visible_. screen_ belongs to vt_ and is freed with it.
  ScreenReader() : vt_(vterm_new(kRows, kColumns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &ScreenReader::on_terminal_property;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~ScreenReader() { vterm_free(vt_); }
  // libvterm holds pointers to callbacks_ and to this object, which a copy would not carry over.
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // Reads the screen, then probes the scrolling region, which changes the screen: call once.
  Screen snapshot() {
    Screen screen;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) screen.at(row, column) = cell(row, column);
    }
    VTermState* state = vterm_obtain_state(vt_);
    VTermPos cursor;
    vterm_state_get_cursorpos(state, &cursor);
    // libvterm counts rows and columns from 0, Screen from 1.
    screen.cursor_row = cursor.row + 1;
    screen.cursor_column = cursor.col + 1;
    screen.cursor_visible = cursor_visible_;
    screen.default_colours = pen_is_default(state);
    // Z on row 25, then a line feed there: only without a region does it scroll up to row 24.
    feed(
        "\x1b[25;1HZ\x1b"
        "D");
    // ESC D moves down one line; its literal is split because D would otherwise be read as a hex
    // digit of \x1b. With a region that ends above row 25 nothing scrolls, and the Z stays on row
    // 25.
    screen.whole_screen_scrolls = cell(24, 1).glyph == U'Z' && cell(25, 1).glyph != U'Z';
    return screen;
  }

 private:
  static int on_terminal_property(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
      static_cast<ScreenReader*>(user)->cursor_visible_ = value->boolean != 0;
    }
    // libvterm stores a property's new value only when this returns nonzero, so the properties
    // ignored here are accepted too.
    return 1;
  }

  ScreenCell cell(int row, int column) const {
    VTermScreenCell raw;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    ScreenCell cell;
    // An erased cell has no character and reads as a space. Only the first code point is kept,
    // without combining marks.
    cell.glyph = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
    cell.foreground = pc_colour(raw.fg, true);
    cell.background = pc_colour(raw.bg, false);
    cell.blink = raw.attrs.blink != 0;
    return cell;
  }

  // Bold, blink and reverse are the attributes that count; others, such as underline, are not
  // looked at.
  static bool pen_is_default(VTermState* state) {
    VTermValue value;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
    const bool foreground = VTERM_COLOR_IS_DEFAULT_FG(&value.color);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
    const bool background = VTERM_COLOR_IS_DEFAULT_BG(&value.color);
    bool attributes = false;
    for (VTermAttr attr : {VTERM_ATTR_BOLD, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
      vterm_state_get_penattr(state, attr, &value);
      attributes = attributes || value.boolean != 0;
    }
    return foreground && background && !attributes;
  }

  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
};

winsize screen_size() {
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  return size;
}

// One character per cell keeps the picture's columns aligned: 12 shows as c, the terminal's own
// colour as a dot, a direct colour as a question mark.
char hex_digit(int colour) {
  if (colour == kTerminalDefault) return '.';
  if (colour < 0 || colour > 15) return '?';
  return "0123456789abcdef"[colour];
}

std::string describe(const ScreenCell& cell) {
  std::string text = "'";
  append_utf8(text, cell.glyph);
  text += "' " + std::to_string(cell.foreground) + " on " + std::to_string(cell.background);
  if (cell.blink) text += " blinking";
  return text;
}

}  // namespace

// length counts cells, not bytes, and column + length - 1 must not pass 80.
std::string Screen::text(int row, int column, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) append_utf8(out, at(row, column + i).glyph);
  return out;
}

PtyChild start_in_pty(const ProgramRun& run, int columns, int rows) {
  PtyChild started;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // forkpty makes the new terminal the child's standard input, output and error. If it fails, pid
  // stays -1, which finish_in_pty answers with an empty result.
  const pid_t child = forkpty(&started.master, nullptr, nullptr, &size);
  if (child < 0) {
    ADD_FAILURE() << "forkpty failed";
    return started;
  }
  if (child == 0) {
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    exec_program(run);
  }
  started.pid = child;
  return started;
}

PtyRun finish_in_pty(PtyChild child) {
  PtyRun result;
  if (child.pid < 0) return result;
  // Read to the end before waiting: a program that has filled the terminal's buffer blocks until
  // someone reads, and would never end.
  result.output = read_until_closed(child.master, child.pid);
  close(child.master);
  static_cast<ChildEnd&>(result) = wait_for_child(child.pid);
  ScreenReader reader;
  reader.feed(result.output);
  // Comes last, as the probe inside snapshot alters the reader's screen.
  result.screen = reader.snapshot();
  return result;
}

PtyRun run_in_pty(const ProgramRun& run, int columns, int rows) {
  return finish_in_pty(start_in_pty(run, columns, rows));
}

PtyTerminal::PtyTerminal() {
  winsize size = screen_size();
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty failed";
}

PtyTerminal::~PtyTerminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

Screen PtyTerminal::finish() {
  close(slave_);
  // With the slave closed the read below can come to an end; -1 keeps the destructor from closing
  // it twice. No child is involved, hence the 0.
  slave_ = -1;
  output_ += read_until_closed(master_, 0);
  ScreenReader reader;
  reader.feed(output_);
  return reader.snapshot();
}

Screen blank_screen(int foreground, int background) {
  Screen screen;
  for (auto& row : screen.cells) {
    for (ScreenCell& cell : row) cell = {U' ', foreground % 16, background % 8, false};
  }
  return screen;
}

void paint(Screen& screen, int row, int column, std::string_view cp437_text, int foreground,
           int background) {
  for (const char byte : cp437_text) {
    // Foreground 23 is colour 7 blinking. The text must fit on its row, since nothing wraps, and
    // the cursor is left where it was.
    screen.at(row, column++) = {cp437_glyph(static_cast<unsigned char>(byte)), foreground % 16,
                                background % 8, foreground >= 16};
  }
}

void paint_plain_lines(Screen& screen, int row, const std::vector<std::string>& lines,
                       int foreground, int background) {
  for (const std::string& line : lines) {
    // The test for at == 0 gives an empty line its row. A line of 80 characters takes one row, one
    // of 81 takes two.
    for (std::size_t at = 0; at < line.size() || at == 0; at += 80) {
      int column = 1;
      for (const char c : line.substr(at, 80)) {
        screen.at(row, column++) = {static_cast<char32_t>(c), foreground, background};
      }
      ++row;
    }
  }
  screen.cursor_row = row;
  screen.cursor_column = 1;
}

std::string picture(const Screen& screen) {
  // The lambdas capture nothing, so they convert to plain function pointers and the table can be
  // constexpr.
  struct Layer {
    const char* title;
    char (*show)(const ScreenCell&);
  };
  static constexpr Layer kLayers[] = {
      {"foreground ('.' the terminal's own)",
       [](const ScreenCell& c) { return hex_digit(c.foreground); }},
      {"background", [](const ScreenCell& c) { return hex_digit(c.background); }},
      {"blink", [](const ScreenCell& c) { return c.blink ? '*' : ' '; }},
  };
  std::string out = "glyphs\n";
  for (int row = 1; row <= kRows; ++row) {
    out +=
        (row < 10 ? " " : "") + std::to_string(row) + " |" + screen.text(row, 1, kColumns) + "|\n";
  }
  for (const Layer& layer : kLayers) {
    out += std::string(layer.title) + "\n";
    for (int row = 1; row <= kRows; ++row) {
      out += (row < 10 ? " " : "") + std::to_string(row) + " |";
      for (int column = 1; column <= kColumns; ++column) out += layer.show(screen.at(row, column));
      out += "|\n";
    }
  }
  out += "cursor at row " + std::to_string(screen.cursor_row) + ", column " +
         std::to_string(screen.cursor_column) + (screen.cursor_visible ? ", shown" : ", hidden") +
         (screen.default_colours ? "; default colours" : "; colours set") +
         (screen.whole_screen_scrolls ? "; no scrolling region\n" : "; a scrolling region\n");
  return out;
}

std::string screen_difference(const Screen& expected, const Screen& actual) {
  std::string differences;
  int shown = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell& want = expected.at(row, column);
      const ScreenCell& got = actual.at(row, column);
      if (want == got) continue;
      // Every differing cell is counted but only the first 20 are listed: with 25, the text adds
      // "... 5 more cells differ".
      if (++shown <= 20) {
        differences += "row " + std::to_string(row) + ", column " + std::to_string(column) +
                       ": expected " + describe(want) + ", got " + describe(got) + "\n";
      }
    }
  }
  const bool same_state = expected.cursor_row == actual.cursor_row &&
                          expected.cursor_column == actual.cursor_column &&
                          expected.cursor_visible == actual.cursor_visible &&
                          expected.default_colours == actual.default_colours &&
                          expected.whole_screen_scrolls == actual.whole_screen_scrolls;
  // A difference in the cursor or terminal state alone lists no cells, but still returns both
  // pictures, whose last lines show it.
  if (shown == 0 && same_state) return {};
  if (shown > 20) differences += "... " + std::to_string(shown - 20) + " more cells differ\n";
  return differences + "expected:\n" + picture(expected) + "actual:\n" + picture(actual);
}

::testing::AssertionResult same_screen(const Screen& expected, const Screen& actual) {
  const std::string difference = screen_difference(expected, actual);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

}  // namespace quorval::testing
