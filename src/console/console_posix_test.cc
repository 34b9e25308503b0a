/*
 * Runs the console end to end through the process's real standard output, first on a
 * pseudo-terminal and then on a file or a capture. The terminal tests drive the console, close it
 * and compare the resulting screen cell by cell with one painted by hand, including the row the
 * cursor ends on. The redirected tests compare the bytes written. Standard output is swapped for
 * the length of a test, so the redirect has to be in place before the console opens and must be
 * undone before the result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/pty_screen.h"
#include "support/standard_streams.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::blank_screen;
using testing::paint;
using testing::PtyTerminal;
using testing::same_screen;
using testing::Screen;
using testing::StreamRedirect;

// A console on a real pseudo-terminal as standard output, cleared in light grey on black as
// the run starts.
struct TerminalConsole {
  // The order of the members matters: the redirect needs the terminal's slave side, so the
  // terminal is built first, and both are ready before the constructor's body opens the console.
  // Destruction runs the other way round.
  PtyTerminal terminal;
  StreamRedirect output{testing::kStandardOutput, terminal.slave()};
  Console console;
  TerminalConsole() {
    open_console(console);
    clear_screen(console);
  }
  Screen finish() {
    // Closing comes first, while standard output is still the terminal, so that whatever the
    // console writes at its end belongs to the screen returned.
    close_console(console);
    output.restore();
    return terminal.finish();
  }
};

TEST(ConsoleOnTerminal, ClearFillsEveryRowWithTheBackgroundInForce) {
  TerminalConsole t;
  print_line(t.console, "GONE");
  // Row 25 lies outside the scrolling region, so text there shows whether the clear reaches the
  // whole screen and not just the region.
  locate(t.console, 25, 1);
  print_text(t.console, "GONE TOO");
  set_colour(t.console, 15, 1);
  clear_screen(t.console);
  Screen expected = blank_screen(15, 1);
  EXPECT_TRUE(same_screen(expected, t.finish()));
}

TEST(ConsoleOnTerminal, ScrollingMovesRowsOneTo24AndKeepsRow25) {
  TerminalConsole t;
  locate(t.console, 25, 1);
  print_text(t.console, "BOTTOM");
  locate(t.console, 1, 1);
  print_line(t.console, "ONE");
  print_line(t.console, "TWO");
  print_line(t.console, "THREE");
  set_colour(t.console, 14, 2);
  locate(t.console, 24, 1);
  // The first scroll: ONE leaves the top, THREE moves to row 2 and LAST to row 23. The line end
  // from row 25 below scrolls once more, which leaves THREE on row 1 and LAST on row 22.
  print_line(t.console, "LAST");
  // From row 25 a line end scrolls as well, and comes up to row 24.
  set_colour(t.console, 7, 4);
  locate(t.console, 25, 9);
  print_line(t.console, "");

  Screen expected = blank_screen(7, 0);
  paint(expected, 1, 1, "THREE", 7, 0);
  paint(expected, 22, 1, "LAST", 14, 2);
  // The first scroll blanked row 24 in 14 on 2, the second moved that row up.
  paint(expected, 23, 1, std::string(80, ' '), 14, 2);
  paint(expected, 24, 1, std::string(80, ' '), 7, 4);
  paint(expected, 25, 1, "BOTTOM", 7, 0);
  // The last line end left the model at row 24, column 1, so closing adds no further line.
  expected.cursor_row = 24;
  EXPECT_TRUE(same_screen(expected, t.finish()));
}

TEST(ConsoleOnTerminal, ColoursFollowThePcTable) {
  TerminalConsole t;
  set_colour(t.console, 26, 0);
  print_text(t.console, "GREEN");
  set_colour(t.console, 3, 9);
  print_line(t.console, "CYAN");
  // Every foreground, steady and blinking, on every background.
  for (int foreground = 0; foreground < 32; ++foreground) {
    // The background runs from 15 down to 0 twice, so 5 and its blinking form 21 both stand on 10.
    // The 32 marks fill columns 1 to 32 of row 2.
    set_colour(t.console, foreground, 15 - foreground % 16);
    print_text(t.console, "#");
  }
  set_colour(t.console, 7, 0);
  print_line(t.console, "");

  const Screen screen = t.finish();
  // Checked against plain numbers first, without the help of paint, on which the whole-screen
  // comparison below depends. 26 comes back as colour 10 plus blink, and background 9 as 1.
  EXPECT_EQ(screen.at(1, 1).foreground, 10) << "26 is light green";
  EXPECT_TRUE(screen.at(1, 1).blink);
  EXPECT_EQ(screen.at(1, 6).foreground, 3) << "3 is cyan";
  EXPECT_EQ(screen.at(1, 6).background, 1) << "9 shows as blue";
  EXPECT_FALSE(screen.at(1, 6).blink);

  Screen expected = blank_screen(7, 0);
  paint(expected, 1, 1, "GREEN", 26, 0);
  paint(expected, 1, 6, "CYAN", 3, 9);
  for (int foreground = 0; foreground < 32; ++foreground) {
    paint(expected, 2, foreground + 1, "#", foreground, 15 - foreground % 16);
  }
  expected.cursor_row = 3;
  EXPECT_TRUE(same_screen(expected, screen));
}

// Where items land in light grey on black: each scenario's operations, the cells they leave
// and the row the cursor ends on.
TEST(ConsoleOnTerminal, ItemsLandWhereThePlacementRulesPutThem) {
  struct Cells {
    int row;
    int column;
    std::string text;
  };
  struct Scenario {
    const char* name;
    // A plain function pointer, so the scenarios' lambdas can capture nothing.
    void (*operations)(Console&);
    std::vector<Cells> cells;
    int cursor_row;
  };
  // Static, because a lambda may use a static local without capturing it.
  static const std::string kEighty =
      "1234567890123456789012345678901234567890"
      "abcdefghijabcdefghijabcdefghijabcdefghij";
  const Scenario scenarios[] = {
      {"wrap is deferred and items are never split",
       [](Console& c) {
         locate(c, 3, 1);
         // Filling column 80 does not move the cursor on by itself: the line end then goes to row
         // 4, not row 5. The next item is 81 long, so its last character wraps to row 5.
         print_line(c, kEighty);
         print_text(c, kEighty + "+");
         locate(c, 6, 76);
         print_text(c, "=====");
         locate(c, 8, 78);
         print_text(c, "ABC");
         print_text(c, "Z");
         // Z stands at row 9, column 1, so 100 marks do not fit in what is left of that row. The
         // item starts on row 10 and, being longer than a row, runs on for 20 cells of row 11.
         print_text(c, std::string(100, '#'));
       },
       {{3, 1, kEighty},
        {4, 1, kEighty},
        {5, 1, "+"},
        {6, 76, "====="},
        {8, 78, "ABC"},
        {9, 1, "Z"},
        {10, 1, std::string(80, '#')},
        {11, 1, std::string(20, '#')}},
       // The run ends inside row 11: the cursor is left at the start of the row below.
       12},
      {"a moved item leaves the cells it did not fit in",
       [](Console& c) {
         locate(c, 6, 70);
         print_text(c, "..........");
         // FIVE! would need columns 78 to 82, so it moves to row 7 whole, and the dots at columns
         // 78 and 79 stay.
         locate(c, 6, 78);
         print_text(c, "FIVE!");
       },
       {{6, 70, ".........."}, {7, 1, "FIVE!"}},
       8},
      {"numbers print with sign position and blank",
       [](Console& c) {
         print_text(c, " Error Number");
         // A positive number has a blank in the sign's place and one after it, so 61 takes four
         // cells; -7 takes three.
         print_number_line(c, 61);
         print_number_line(c, -7);
       },
       {{1, 1, " Error Number 61 "}, {2, 1, "-7 "}},
       3},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    TerminalConsole t;
    scenario.operations(t.console);
    Screen expected = blank_screen(7, 0);
    for (const Cells& cells : scenario.cells) {
      paint(expected, cells.row, cells.column, cells.text, 7, 0);
    }
    expected.cursor_row = scenario.cursor_row;
    EXPECT_TRUE(same_screen(expected, t.finish()));
  }
}

TEST(ConsoleOnTerminal, CursorIsHiddenWhileTheConsoleIsOpen) {
  PtyTerminal terminal;
  // Declared outside the block and not closed, so that the screen is read as it stands while the
  // console is still open. Only the redirect ends with the block.
  Console console;
  {
    const StreamRedirect output(testing::kStandardOutput, terminal.slave());
    open_console(console);
    clear_screen(console);
    print_line(console, "RUNNING");
  }
  const Screen screen = terminal.finish();
  EXPECT_FALSE(screen.cursor_visible);
  EXPECT_FALSE(screen.whole_screen_scrolls) << "rows 1 to 24 are the scrolling region";
  EXPECT_EQ(screen.text(1, 1, 7), "RUNNING");
}

// The redirected console, on a real file and a real pipe.
std::string written_to_file(void (*operations)(Console&)) {
  testing::TempTree tree;
  tree.write("out", "");
  {
    // The inner block ends the redirect before the file is read back.
    const StreamRedirect output(testing::kStandardOutput, tree.path("out"));
    Console console;
    open_console(console);
    operations(console);
    close_console(console);
  }
  return tree.read("out");
}

TEST(ConsoleRedirected, LineOfAbIsThreeBytes) {
  EXPECT_EQ(written_to_file([](Console& c) { print_line(c, "AB"); }), "AB\n");
}

TEST(ConsoleRedirected, ItemFitCountsTheColumnOnTheOutput) {
  const std::string out = written_to_file([](Console& c) {
    clear_screen(c);
    set_colour(c, 15, 1);
    print_text(c, std::string(77, 'x'));
    // Writes nothing and leaves the output's column alone. After 77 characters the next column is
    // 78, where 12345 does not fit, so a line end comes first; 678 then follows on the same line.
    locate(c, 1, 1);
    print_text(c, "12345");
    print_text(c, "678");
    print_number_line(c, -7);
    // Plain output does not break a long item at 80: the 100 characters stay on one line, and the
    // z after them starts a new one.
    print_text(c, std::string(100, 'y'));
    print_line(c, "z");
  });
  EXPECT_EQ(out, std::string(77, 'x') + "\n12345678-7 \n" + std::string(100, 'y') + "\nz\n");
}

TEST(ConsoleRedirected, EachOperationIsWrittenBeforeItReturns) {
  std::string after_text;
  std::string after_line;
  {
    testing::CapturedOutput output;
    Console console;
    open_console(console);
    print_text(console, "AB");
    // Taken before any line end is printed, so text held back until the end of its line would fail
    // here. The second take holds only what came after the first.
    after_text = output.take();
    print_line(console, "C");
    after_line = output.take();
    close_console(console);
  }
  EXPECT_EQ(after_text, "AB");
  EXPECT_EQ(after_line, "C\n");
}

}  // namespace
}  // namespace quorval
