// The program's screens on an 80 x 25 terminal, cell for cell, and on a redirected output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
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
using testing::same_screen;
using testing::Screen;

// The box's frame as a UTF-8 terminal shows it; every other byte of the texts is ASCII.
std::string utf8_of(const std::string& cp437_text) {
  static const std::pair<char, std::string_view> kFrame[] = {
      {'\xC9', "\u2554"}, {'\xCD', "\u2550"}, {'\xBB', "\u2557"},
      {'\xBA', "\u2551"}, {'\xC8', "\u255A"}, {'\xBC', "\u255D"},
  };
  std::string out;
  for (const char byte : cp437_text) {
    const auto* glyph = std::find_if(std::begin(kFrame), std::end(kFrame),
                                     [byte](const auto& entry) { return entry.first == byte; });
    if (glyph == std::end(kFrame)) {
      out += byte;
    } else {
      out += glyph->second;
    }
  }
  return out;
}

// What a redirected output gets (and a narrow terminal, with line_end its CR LF): the texts as
// plain lines, the box in the locale's character set.
std::string redirected_conversion(const std::string& progress, const std::string& done,
                                  bool cp437 = false, const std::string& line_end = "\n") {
  std::string out;
  for (const std::string& row : kBannerBox) out += (cp437 ? row : utf8_of(row)) + line_end;
  return out + " Converting Screens.... " + line_end + progress + done + line_end +
         "   !ALL DONE......." + line_end + " " + line_end;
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
  EXPECT_EQ(redirected.output, redirected_conversion(" Converting HELLO1. Screen..........\n",
                                                     "HELLO1.RIP Done.....................\n"));
}

TEST(Screens, UsageScreen) {
  Board board;
  const Screen expected = testing::usage_screen();
  expect_screen(expected, run_in_pty(board.run({})));

  const testing::ProgramResult redirected = testing::run_quorval(board.run({}));
  EXPECT_EQ(redirected.output, "\n\n" + kUsageTitle +
                                   "\nHow To Use:\n\n"
                                   "Command Line: Quorval (Screen Name To Convert)\n"
                                   "     Example: Quorval HELLO1.BBS\n\n \n");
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
    {0,
     [](Screen& s, const std::string&, const std::string&) {
       paint(s, 17, 3, "RIP Done.....................", 12, 0);
     },
     false},
    // Both lines end exactly at column 80.
    {49,
     [](Screen& s, const std::string&, const std::string& rip) {
       paint(s, 17, 3, rip + " Done.....................", 12, 0);
     },
     false},
    // The dots go to row 18; the last 9 characters of the base text stay at n + 6 to n + 14,
    // for 66 up to column 80.
    {50,
     [](Screen& s, const std::string& base, const std::string& rip) {
       paint(s, 17, 3, rip + base.substr(base.size() - 9), 12, 0);
       paint(s, 18, 1, " Done.....................", 12, 0);
     },
     false},
    {66,
     [](Screen& s, const std::string& base, const std::string& rip) {
       paint(s, 17, 3, rip + base.substr(base.size() - 9), 12, 0);
       paint(s, 18, 1, " Done.....................", 12, 0);
     },
     true},
    // The base text itself starts row 18; its dots went to row 19, under the completion line.
    {67,
     [](Screen& s, const std::string& base, const std::string& rip) {
       paint(s, 17, 3, rip, 12, 0);
       paint(s, 18, 1, " Done....................." + base.substr(26), 12, 0);
     },
     true},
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

    const std::string line_break = c.redirected_moves ? "\n" : "";
    const testing::ProgramResult redirected = testing::run_quorval(board.run({base + "BBS"}));
    EXPECT_EQ(redirected.output,
              redirected_conversion(" Converting " + base + line_break + " Screen..........\n",
                                    rip + line_break + " Done.....................\n"));
  }
}

TEST(Screens, Cp437LocaleGetsTheBytesThemselves) {
  testing::TempTree locales;
  const std::string command =
      "localedef -c -i C -f IBM437 " + locales.path("C.IBM437") + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make a locale of the IBM437 character map (Debian's locales)";
  }
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const std::string locale_path = locales.root();
  const auto cp437_locale = [&] {
    setenv("LOCPATH", locale_path.c_str(), 1);
    setenv("LC_ALL", "C.IBM437", 1);
  };
  const PtyRun run = run_in_pty(board.run({"HELLO1.BBS"}, cp437_locale));
  EXPECT_EQ(run.exit_status, 0);
  for (const std::string& row : kBannerBox) {
    EXPECT_NE(run.output.find(row), std::string::npos) << "the box row as CP437 bytes: " << row;
  }
  EXPECT_EQ(run.output.find("\xE2\x95"), std::string::npos) << "no UTF-8 frame glyphs";

  const testing::ProgramResult redirected =
      testing::run_quorval(board.run({"HELLO1.BBS"}, cp437_locale));
  EXPECT_EQ(redirected.exit_status, 0);
  EXPECT_EQ(redirected.output,
            redirected_conversion(" Converting HELLO1. Screen..........\n",
                                  "HELLO1.RIP Done.....................\n", true));
}

// The character set is the one the locale's name gives, from the first of LC_ALL, LC_CTYPE
// and LANG that is set and not empty, whether or not the system holds that locale.
TEST(Screens, TheLocalesNameDecidesTheCharacterSet) {
  struct LocaleCase {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool cp437;
  };
  const LocaleCase cases[] = {
      {"de_DE.IBM437", nullptr, nullptr, true},
      {"", "en_US.cp437@euro", "C.UTF-8", true},
      {nullptr, nullptr, "xx_YY.Ibm-437", true},
      {"C.UTF-8", "en_US.IBM437", "en_US.IBM437", false},
      {nullptr, "C", "en_US.IBM437", false},
      {nullptr, nullptr, "/usr/lib/locale/IBM437", false},  // no character set in the name
      {nullptr, nullptr, "IBM437.UTF-8", false},
      {nullptr, nullptr, "C.IBM4370", false},
      {nullptr, nullptr, nullptr, false},
  };
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " + (c.lc_ctype ? c.lc_ctype : "-") +
                 " " + (c.lang ? c.lang : "-"));
    const auto locale = [&c] {
      const std::pair<const char*, const char*> variables[] = {
          {"LC_ALL", c.lc_all}, {"LC_CTYPE", c.lc_ctype}, {"LANG", c.lang}};
      for (const auto& [name, value] : variables) {
        if (value == nullptr) {
          unsetenv(name);
        } else {
          setenv(name, value, 1);
        }
      }
    };
    const testing::ProgramResult redirected =
        testing::run_quorval(board.run({"HELLO1.BBS"}, locale));
    EXPECT_EQ(redirected.exit_status, 0);
    EXPECT_EQ(redirected.output,
              redirected_conversion(" Converting HELLO1. Screen..........\n",
                                    "HELLO1.RIP Done.....................\n", c.cp437));
  }
}

// Narrower than the screen, a terminal gets what a redirected output gets; the terminal's
// own line discipline makes each LF a CR LF. A terminal that does not tell its size keeps
// the positioned screen.
TEST(Screens, NarrowTerminalGetsPlainLines) {
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const PtyRun narrow = run_in_pty(board.run({"HELLO1.BBS"}), 60, 20);
  EXPECT_EQ(narrow.exit_status, 0);
  EXPECT_EQ(narrow.output,
            redirected_conversion(" Converting HELLO1. Screen..........\r\n",
                                  "HELLO1.RIP Done.....................\r\n", false, "\r\n"));

  const PtyRun usage = run_in_pty(board.run({}), 79, 25);
  EXPECT_EQ(usage.output, "\r\n\r\n" + kUsageTitle +
                              "\r\nHow To Use:\r\n\r\n"
                              "Command Line: Quorval (Screen Name To Convert)\r\n"
                              "     Example: Quorval HELLO1.BBS\r\n\r\n \r\n");

  Screen expected = conversion_screen();
  paint(expected, 17, 3, "HELLO1.RIP Done.....................", 12, 0);
  expect_screen(expected, run_in_pty(board.run({"HELLO1.BBS"}), 0, 0));
}

}  // namespace
}  // namespace quorval
