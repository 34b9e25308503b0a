// A real pseudo-terminal of 80 x 25 with libvterm as the screen, for tests that assert what a
// person would see: each cell's glyph and colours, the cursor, and the state the terminal is
// left in.
//
//   PtyRun run = run_in_pty({tree.root(), {"HELLO1.BBS"}});
//   EXPECT_EQ(run.screen.at(1, 1).glyph, U'F');     // rows and columns are 1-based
//   EXPECT_TRUE(run.screen.cursor_visible);
//
// A whole screen is best compared with one built the same way, for example one line alone on
// row 1 of a screen cleared in light grey on black, the cursor below it:
//
//   Screen expected = blank_screen(7, 0);
//   paint(expected, 1, 1, " File Not Found", 7, 0);
//   expected.cursor_row = 2;                          // cursor_column is 1 already
//   EXPECT_TRUE(same_screen(expected, run.screen));  // else the differing cells, both pictures
//
// The comparison includes the cursor and the terminal state the run leaves (cursor shown,
// default colours, no scrolling region), which a fresh Screen expects.
//
// Colours are PC colour numbers (0 black, 1 blue, ... 15 bright white), or kTerminalDefault
// where the cell has the terminal's own colour (never written, or reset). A cell that was
// erased and never written holds U+0020.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/program_run.h"

namespace quorval::testing {

inline constexpr int kTerminalDefault = -1;
// A colour given as RGB rather than by a palette index: never what the program writes.
inline constexpr int kDirectColour = -2;

struct ScreenCell {
  char32_t glyph = U' ';
  int foreground = kTerminalDefault;  // 0 to 15
  int background = kTerminalDefault;  // 0 to 7 (bright backgrounds would read 8 to 15)
  bool blink = false;
  bool operator==(const ScreenCell&) const = default;
};

struct Screen {
  std::array<std::array<ScreenCell, 80>, 25> cells{};
  int cursor_row = 1;  // 1 to 25
  int cursor_column = 1;
  bool cursor_visible = true;
  // The pen in force at the end: the terminal's default colours and no attributes.
  bool default_colours = true;
  // No scrolling region in force: a line feed on row 25 scrolls the whole screen.
  bool whole_screen_scrolls = true;

  // Rows and columns are 1-based.
  const ScreenCell& at(int row, int column) const { return cells[index(row)][index(column)]; }
  ScreenCell& at(int row, int column) { return cells[index(row)][index(column)]; }
  // The glyphs of a row from a column, as UTF-8.
  std::string text(int row, int column, int length) const;

 private:
  static std::size_t index(int one_based) { return static_cast<std::size_t>(one_based - 1); }
};

struct PtyRun : ChildEnd {
  std::string output;  // every byte the program wrote to the terminal
  Screen screen;       // the screen once the program has ended
};

// Runs the real program with a pseudo-terminal of 80 x 25 as its standard input, output and
// error, in the run's directory, with LANG=C.UTF-8 (and no LC_ALL or LC_CTYPE) set before
// run.in_child runs; reads the terminal until the program has ended and closed it. A terminal
// of another size (columns 0: one that does not tell its size) is only for the output: the
// screen is still read as 80 x 25.
PtyRun run_in_pty(const ProgramRun& run, int columns = 80, int rows = 25);

// The same run in two steps, for a test that acts on the program while it runs (sends it a
// signal, stalls a FIFO): start it, then finish to read the terminal until it has ended. Its
// output waits in the terminal meanwhile, so it must stay small.
struct PtyChild {
  pid_t pid = -1;
  int master = -1;
};
PtyChild start_in_pty(const ProgramRun& run, int columns = 80, int rows = 25);
PtyRun finish_in_pty(PtyChild child);

// A pseudo-terminal for code under test in this process: hand slave() to the code, then
// finish() to read everything it wrote and get the screen. Everything written must fit in the
// terminal's buffer (some kilobytes), since it is read only at the end.
class PtyTerminal {
 public:
  PtyTerminal();
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int slave() const { return slave_; }
  Screen finish();
  // Everything read by finish().
  const std::string& output() const { return output_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string output_;
};

// Every cell a blank in the colours, as a clear in them leaves it.
Screen blank_screen(int foreground, int background);
// CP437 text into the cells from (row, column) on, as the console prints it: glyph colour
// foreground % 16, blinking from 16, background % 8.
void paint(Screen& screen, int row, int column, std::string_view cp437_text, int foreground,
           int background);

// Lines of ASCII text written after the program's screen (its messages), from column 1 of the
// row in the terminal's own colours (or in the PC colours given), each wrapped at column 80 as
// the terminal wraps it; the cursor ends at column 1 of the row after the last. They must end
// above row 26.
void paint_plain_lines(Screen& screen, int row, const std::vector<std::string>& lines,
                       int foreground = kTerminalDefault, int background = kTerminalDefault);

// A screenshot-like dump: the glyphs, then the foreground, background and blink of each cell.
std::string picture(const Screen& screen);
// Empty when the screens are equal cell for cell and in the cursor; otherwise the cells that
// differ and the pictures of both screens.
std::string screen_difference(const Screen& expected, const Screen& actual);
// The same as an assertion, the difference as its message.
::testing::AssertionResult same_screen(const Screen& expected, const Screen& actual);

}  // namespace quorval::testing
