// The program's screens on an 80 x 25 terminal, cell for cell, and on a redirected output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/board.h"
#include "support/program_run.h"
#include "support/program_screens.h"
#include "support/pty_screen.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::blank_screen;
using testing::Board;
using testing::conversion_screen;
using testing::kBannerBox;
using testing::kUsageTitle;
using testing::paint;
using testing::PtyRun;
using testing::run_in_pty;
using testing::Screen;
using testing::same_screen;

std::string redirected_conversion(const std::string& progress, const std::string& done) {
  std::string out;
  for (const std::string& row : kBannerBox) out += row + "\r\n";
  return out + " Converting Screens.... \r\n" + progress + done + "\r\n   !ALL DONE.......\r\n \r\n";
}

void expect_screen(const Screen& expected, const PtyRun& run) {
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(same_screen(expected, run.screen));
}

TEST(Screens, ConversionOfHello1) {
  Board board;
  board.write_screen("HELLO1.BBS", "\x1b[1;33mHello\r\n");
  Screen expected = conversion_screen();
  paint(expected, 17, 3, "HELLO1.RIP Done.....................", 12, 0);
  expect_screen(expected, run_in_pty(board.run({"HELLO1.BBS"})));

  const testing::ProgramResult redirected = testing::run_quorval(board.run({"HELLO1.BBS"}));
  EXPECT_EQ(redirected.output,
            redirected_conversion(" Converting HELLO1. Screen..........\r\n",
                                  "HELLO1.RIP Done.....................\r\n"));
}

TEST(Screens, UsageScreen) {
  Board board;
  const Screen expected = testing::usage_screen();
  expect_screen(expected, run_in_pty(board.run({})));

  const testing::ProgramResult redirected = testing::run_quorval(board.run({}));
  EXPECT_EQ(redirected.output, "\r\n\r\n" + kUsageTitle +
                                   "\r\nHow To Use:\r\n\r\n"
                                   "Command Line: Quorval (Screen Name To Convert)\r\n"
                                   "     Example: Quorval HELLO1.BBS\r\n\r\n \r\n");
}

// A base text of n characters: letters that differ from cell to cell, then the dot.
std::string base_text_of(int length) {
  std::string base;
  for (int i = 0; i + 1 < length; ++i) base += static_cast<char>('A' + i % 26);
  if (length > 0) base += '.';
  return base;
}

struct BaseTextCase {
  int length;
  // Rows 17 and 18 as the finished screen shows them.
  std::function<void(Screen&, const std::string& base, const std::string& rip)> rows;
  // On a redirected output, " Screen.........." and " Done..." no longer fit on their line.
  bool redirected_moves;
};

const BaseTextCase kBaseTextCases[] = {
    // Both lines in columns 3 to 31, two blanks in the middle of the progress line.
    {0, [](Screen& s, const std::string&, const std::string&) {
       paint(s, 17, 3, "RIP Done.....................", 12, 0);
     }, false},
    // Both lines end exactly at column 80.
    {49, [](Screen& s, const std::string&, const std::string& rip) {
       paint(s, 17, 3, rip + " Done.....................", 12, 0);
     }, false},
    // The dots go to row 18; the last 9 characters of the base text stay at n + 6 to n + 14,
    // for 66 up to column 80.
    {50, [](Screen& s, const std::string& base, const std::string& rip) {
       paint(s, 17, 3, rip + base.substr(base.size() - 9), 12, 0);
       paint(s, 18, 1, " Done.....................", 12, 0);
     }, false},
    {66, [](Screen& s, const std::string& base, const std::string& rip) {
       paint(s, 17, 3, rip + base.substr(base.size() - 9), 12, 0);
       paint(s, 18, 1, " Done.....................", 12, 0);
     }, true},
    // The base text itself starts row 18; its dots went to row 19, under the completion line.
    {67, [](Screen& s, const std::string& base, const std::string& rip) {
       paint(s, 17, 3, rip, 12, 0);
       paint(s, 18, 1, " Done....................." + base.substr(26), 12, 0);
     }, true},
};

TEST(Screens, BaseTextsLandByTheItemFitRule) {
  for (const BaseTextCase& c : kBaseTextCases) {
    SCOPED_TRACE("base text of " + std::to_string(c.length));
    const std::string base = base_text_of(c.length);
    const std::string rip = base + "RIP";
    Board board;
    board.write_screen(base + "BBS", "Hello\r\n");
    Screen expected = conversion_screen();
    c.rows(expected, base, rip);
    expect_screen(expected, run_in_pty(board.run({base + "BBS"})));

    const std::string line_break = c.redirected_moves ? "\r\n" : "";
    const testing::ProgramResult redirected = testing::run_quorval(board.run({base + "BBS"}));
    EXPECT_EQ(redirected.output,
              redirected_conversion(" Converting " + base + line_break + " Screen..........\r\n",
                                    rip + line_break + " Done.....................\r\n"));
  }
}

TEST(Screens, Cp437TerminalGetsTheBytesThemselves) {
  testing::TempTree locales;
  const std::string command = "localedef -c -i C -f IBM437 " + locales.path("C.IBM437") +
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make a locale of the IBM437 character map (Debian's locales)";
  }
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const std::string locale_path = locales.root();
  const PtyRun run = run_in_pty(board.run({"HELLO1.BBS"}, [&] {
    setenv("LOCPATH", locale_path.c_str(), 1);
    setenv("LC_ALL", "C.IBM437", 1);
  }));
  EXPECT_EQ(run.exit_status, 0);
  for (const std::string& row : kBannerBox) {
    EXPECT_NE(run.output.find(row), std::string::npos) << "the box row as CP437 bytes: " << row;
  }
  EXPECT_EQ(run.output.find("\xE2\x95"), std::string::npos) << "no UTF-8 frame glyphs";
}

}  // namespace
}  // namespace quorval
