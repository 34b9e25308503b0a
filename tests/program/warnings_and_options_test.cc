// What the real program tells standard error on a good run (its warnings), when standard error
// gets it, and the two options that are not a screen file's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/version.h"
#include "support/board.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/program_screens.h"
#include "support/pty_screen.h"
#include "support/temp_tree.h"
#include "support/visible.h"

namespace quorval {
namespace {

using testing::Board;
using testing::ProgramResult;
using testing::run_quorval;
using testing::visible;

// Every line gets a CR LF, the last one too, so the cursor ends on the row below the text. Several
// expected row counts in the tables depend on that extra row.
std::string lines_of(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

// Warnings name a file by its resolved path, so a temporary directory reached through a symbolic
// link must be resolved here as well. canonical() throws when the path does not exist, so call
// this only after the file or directory has been made.
std::string real_path(const Board& board, const std::string& relative) {
  return std::filesystem::canonical(board.tree.path(relative)).string();
}

// One run of the program: border and title go into QUORVAL.CFG, screen is written byte for byte as
// HELLO1.BBS, and warnings must match standard error completely and in order. An empty list means
// that standard error must stay empty.
struct WarningCase {
  std::string name;
  std::string border;
  std::string title;
  std::string screen;
  // The lines on standard error; {screen} stands for the screen file's real path.
  std::vector<std::string> warnings;
};

// The cases sit in pairs on both sides of a limit: what just fits must be silent, and one row or
// column more must be told. In all of them the status stays 0 and the RIP file is still made.
TEST(Warnings, GoodRunsTellWhatDoesNotFitAndKeepStatusZero) {
  // Five columns wide but 12 bytes long, because the colour sequence takes 7 bytes and no column.
  // A width counted in bytes would therefore give other results than one counted in columns.
  const std::string narrow = "\x1b[1;33mHello";
  const WarningCase cases[] = {
      {"a screen that fits", "1", "Harbour Light", lines_of(17, std::string(85, 'x')), {}},
      {"more lines than the table holds",
       "2",
       "Harbour Light",
       lines_of(300, narrow),
       {"quorval: warning: {screen}: 300 lines; the first 256 were converted",
        "quorval: warning: {screen}: 228 lines (the first line 1) scroll out of the top of "
        "border 2's text window: callers see its last 29 rows"}},
      {"one row too many for border 1",
       "1",
       "Harbour Light",
       lines_of(18, narrow),
       {"quorval: warning: {screen}: line 17 is written over in the bottom row of border 1's "
        "text window, which does not scroll: callers see in row 17 only what the later lines "
        "leave there"}},
      {"a line one column too wide for border 1, by a cursor-forward",
       "1",
       "Harbour Light",
       lines_of(2, narrow) + "\x1b[80C\x1b[31mABCDEF\r\n",
       {"quorval: warning: {screen}: line 3 (16 bytes) wraps at the 85th column of border 1's "
        "text window into 2 rows"}},
      {"78 columns in border 2",
       "2",
       "Harbour Light",
       lines_of(1, std::string(78, 'x')),
       {"quorval: warning: {screen}: line 1 (78 bytes) wraps at the 77th column of border 2's "
        "text window into 2 rows"}},
      {"77 columns in border 3",
       "3",
       "Harbour Light",
       lines_of(1, std::string(77, 'x')),
       {"quorval: warning: {screen}: line 1 (77 bytes) wraps at the 76th column of border 3's "
        "text window into 2 rows"}},
      {"76 columns in border 3", "3", "Harbour Light", lines_of(28, std::string(76, 'x')), {}},
      // The last line's CR LF in the bottom row scrolls the window, as on a terminal.
      {"29 lines in border 3",
       "3",
       "Harbour Light",
       lines_of(29, std::string(76, 'x')),
       {"quorval: warning: {screen}: line 1 scrolls out of the top of border 3's text window: "
        "callers see its last 29 rows"}},
      {"one long line of art drawn for 80 columns",
       "1",
       "Harbour Light",
       lines_of(1, std::string(1039, '\xdb')),
       {"quorval: warning: {screen}: line 1 (1039 bytes) wraps at the 85th column of border 1's "
        "text window into 13 rows: art drawn for an 80-column terminal shows each row after "
        "the first shifted"}},
      {"cursor moves past the window's edge",
       "2",
       "Harbour Light",
       lines_of(2, narrow) + "\x1b[100CX\r\n\x1b[99AY\r\n",
       {"quorval: warning: {screen}: 2 lines (the first line 3) move the cursor past an edge of "
        "border 2's text window (77 x 29), where it stops"}},
      // The title measured as its border draws it, where callers see it.
      {"a title that fits border 1's panel", "1", "Harbour Light BBS of", narrow, {}},
      {"twenty capitals over border 1's button",
       "1",
       std::string(20, 'W'),
       narrow,
       {"quorval: warning: QUORVAL.CFG: the title \"WWWWWWWWWWWWWWWWWWWW\" ends at x = 599; "
        "border 1's title panel ends at 509, so callers see its last 5 characters over the "
        "right Continue button"}},
      {"a title that fits border 3", "3", "Harbour Light BBS of", narrow, {}},
      {"a title cut in border 3",
       "3",
       "Harbour Light BBS of the",
       narrow,
       {"quorval: warning: QUORVAL.CFG: the title \"Harbour Light BBS of the\" ends at x = 682; "
        "the screen ends at 639, so callers see its last 2 characters cut"}},
      {"a title with a bar",
       "1",
       "Harbour|Light",
       narrow,
       {"quorval: warning: QUORVAL.CFG: the title holds '|', which a RIPscrip terminal reads as "
        "the start of a command"}},
      {"a screen whose lines end in LF alone",
       "1",
       "Harbour Light",
       "one\ntwo\nthree\n",
       {"quorval: warning: {screen}: its lines end in LF alone: write CR LF line ends"}},
      {"a lone LF inside CR LF lines", "1", "Harbour Light", "one\ntwo\r\nthree\r\n", {}},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for each case, so a HELLO1.RIP left by the case before cannot satisfy the check
    // at the end.
    Board board(c.border, c.title);
    board.write_screen("HELLO1.BBS", c.screen);
    const ProgramResult result = run_quorval(board.run({"HELLO1.BBS"}));
    EXPECT_EQ(result.exit_status, 0);
    std::string expected;
    // Taken by value because the placeholder is replaced in the copy; the table itself is const.
    // The real path differs from board to board, so it cannot be written in the table.
    for (std::string line : c.warnings) {
      const std::size_t at = line.find("{screen}");
      // 8 is the length of "{screen}". One replacement is enough, as no line in the table holds
      // the placeholder twice; warnings about QUORVAL.CFG hold none and pass unchanged.
      if (at != std::string::npos) line.replace(at, 8, real_path(board, "screens/HELLO1.BBS"));
      expected += line + "\n";
    }
    // Both sides go through visible(), so the comparison stays like for like. It covers the whole
    // of standard error, so an extra warning fails the case just as a missing one does.
    EXPECT_EQ(visible(result.errors), visible(expected));
    EXPECT_TRUE(board.tree.exists("screens/HELLO1.RIP"));
  }
}

// Items that are likely mistakes: the run goes on by the reading rules, and says so.
TEST(Warnings, LikelyMistakesInTheConfigurationAreToldAndTheRulesKept) {
  // Splits what is written in QUORVAL.CFG from what the program makes of it, since a misread line
  // still yields a border and a title.
  struct MistakeCase {
    std::string name;
    std::string border;  // the fourth line
    std::string title;   // the third line
    // The border whose header the RIP file must begin with. It can differ from the border line:
    // with "2" there and the title "Harbour Light, 3 nodes", the 3 after the comma is taken and
    // border 3 is drawn.
    int drawn_border;
    // The title after reading: cut before an unquoted comma, or without its double quotes when it
    // was quoted. UTF-8 bytes are kept as they are.
    std::string drawn_title;
    // Only the part after "quorval: warning: QUORVAL.CFG: ", which the loop puts in front of each
    // line.
    std::vector<std::string> warnings;
  };
  // A number outside 1 to 3, a word and an empty item all fall back to border 1, but each has its
  // own wording. Text after a valid number, as in "2 blue frame", is passed over silently. In the
  // titles, \x82 is the single code page 437 byte for the accented e and is not valid UTF-8 there,
  // so it brings no warning. When editing these strings, keep a character that is not a hex digit
  // after an escape such as \xa9: C++ would take a following digit or a letter from A to F into
  // the escape.
  const MistakeCase cases[] = {
      {"a border number of 4",
       "4",
       "Harbour Light",
       1,
       "Harbour Light",
       {"the border number \"4\" is not 1, 2 or 3; border 1 was drawn"}},
      {"a border number of 2.5",
       "2.5",
       "Harbour Light",
       1,
       "Harbour Light",
       {"the border number \"2.5\" is not 1, 2 or 3; border 1 was drawn"}},
      {"a border number that is a word",
       "two",
       "Harbour Light",
       1,
       "Harbour Light",
       {"the border item \"two\" is not a number; border 1 was drawn"}},
      {"an empty border line",
       "",
       "Harbour Light",
       1,
       "Harbour Light",
       {"the border item is empty; border 1 was drawn"}},
      {"a border number with a comment", "2 blue frame", "Harbour Light", 2, "Harbour Light", {}},
      {"a border number in another form", "&H3", "Harbour Light", 3, "Harbour Light", {}},
      // The title item stops at the comma, the rest of its line is read as the border item,
      // and the real border line is never read, whatever the rest reads as.
      {"a title with an unquoted comma",
       "2",
       "Harbour Light, since 1994",
       1,
       "Harbour Light",
       {"the title ended at a comma, after \"Harbour Light\"; the rest of its line was read as "
        "the border item \"since\", which is not a number, so border 1 was drawn, and nothing "
        "after it is read; if the comma belongs to the title, put the title between double "
        "quotes"}},
      {"an unquoted comma before a border's number",
       "2",
       "Harbour Light, 3 nodes",
       3,
       "Harbour Light",
       {"the title ended at a comma, after \"Harbour Light\"; the rest of its line was read as "
        "the border item \"3\", so border 3 was drawn, and nothing after it is read; if the "
        "comma belongs to the title, put the title between double quotes"}},
      {"an unquoted comma before a year",
       "2",
       "Harbour Light, 1994",
       1,
       "Harbour Light",
       {"the title ended at a comma, after \"Harbour Light\"; the rest of its line was read as "
        "the border item \"1994\", which is not 1, 2 or 3, so border 1 was drawn, and nothing "
        "after it is read; if the comma belongs to the title, put the title between double "
        "quotes"}},
      {"an unquoted comma at the end of the title's line",
       "2",
       "Harbour Light,",
       1,
       "Harbour Light",
       {"the title ended at a comma, after \"Harbour Light\"; the rest of its line was read as "
        "the border item, which is empty, so border 1 was drawn, and nothing after it is read; "
        "if the comma belongs to the title, put the title between double quotes"}},
      // Written byte for byte, as callers' terminals then show them in code page 437.
      {"a title saved in UTF-8",
       "2",
       "Caf\xc3\xa9 Ol\xc3\xa9 BBS",
       2,
       "Caf\xc3\xa9 Ol\xc3\xa9 BBS",
       {"the title \"Caf\xc3\xa9 Ol\xc3\xa9 BBS\" is UTF-8 text, which callers' terminals show "
        "in code page 437 as \"Caf\xe2\x94\x9c\xe2\x8c\x90 Ol\xe2\x94\x9c\xe2\x8c\x90 BBS\"; write "
        "it in code page 437 "
        "for them to see it as typed"}},
      {"a title in code page 437", "2", "Caf\x82 Ol\x82 BBS", 2, "Caf\x82 Ol\x82 BBS", {}},
      {"a quoted title with a comma", "2", "\"Harbour Light, 1994\"", 2, "Harbour Light, 1994", {}},
  };
  for (const MistakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(c.border, c.title);
    // Short enough for all three windows and ended by CR LF, so any message must come from the
    // configuration.
    board.write_screen("HELLO1.BBS", "Hello\r\n");
    const ProgramResult result = run_quorval(board.run({"HELLO1.BBS"}));
    EXPECT_EQ(result.exit_status, 0);
    std::string expected;
    for (const std::string& line : c.warnings)
      expected += "quorval: warning: QUORVAL.CFG: " + line + "\n";
    EXPECT_EQ(visible(result.errors), visible(expected));
    // Comparing the whole file shows which border and title were really drawn, not just what the
    // warning claims, and that the screen's own bytes follow the header unchanged.
    EXPECT_EQ(board.read_screen("HELLO1.RIP"),
              testing::rip_header(c.drawn_border, c.drawn_title) + "Hello\r\n");
  }
}

// How callers see a UTF-8 title is told in the sysop's own character set, as the console writes
// its screens: under a CP437 locale the title's bytes themselves are its glyphs.
TEST(Warnings, UtfEightTitleIsShownAsCallersSeeItInTheLocalesCharacterSet) {
  Board board("2", "Caf\xc3\xa9 BBS");
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  // The accented e is two bytes in UTF-8, and code page 437 shows them as two glyphs. A UTF-8
  // locale needs three bytes to write each of those glyphs, while a CP437 locale writes the
  // original two bytes again, so its expected text equals the title as typed.
  const std::pair<const char*, std::string> locales[] = {
      {"C.UTF-8", "Caf\xe2\x94\x9c\xe2\x8c\x90 BBS"},
      {"en_US.IBM437", "Caf\xc3\xa9 BBS"},
  };
  for (const auto& [locale_name, callers_see] : locales) {
    const char* locale = locale_name;  // clang 14 cannot capture a structured binding
    SCOPED_TRACE(locale);
    // LC_ALL is set through the in_child hook, not in the test itself, and it outranks LANG and
    // the other LC_ variables. The last argument, 1, replaces a value already in the environment.
    const ProgramResult result =
        run_quorval(board.run({"HELLO1.BBS"}, [locale] { setenv("LC_ALL", locale, 1); }));
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(visible(result.errors),
              visible("quorval: warning: QUORVAL.CFG: the title \"Caf\xc3\xa9 BBS\" is UTF-8 "
                      "text, which callers' terminals show in code page 437 as \"" +
                      callers_see + "\"; write it in code page 437 for them to see it as typed\n"));
  }
}

// A byte-order mark at the start of QUORVAL.CFG would otherwise begin the home directory, and
// the run would fail at its very end.
TEST(Warnings, ByteOrderMarkBeforeTheConfigurationIsPassedOver) {
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  // The board's own configuration is read back and rewritten with three bytes in front, so the
  // mark is the only difference from a configuration that works.
  const std::string configuration = board.tree.read("start/QUORVAL.CFG");
  board.tree.write("start/QUORVAL.CFG", "\xEF\xBB\xBF" + configuration);
  const ProgramResult result = run_quorval(board.run({"HELLO1.BBS"}));
  EXPECT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(result.errors,
            "quorval: warning: QUORVAL.CFG: begins with a UTF-8 byte-order mark, which was passed "
            "over\n");
  // The header shows that the items behind the mark were still read in their places: the border is
  // the fourth of them, and the file landed in the screens directory.
  EXPECT_EQ(board.read_screen("HELLO1.RIP"), testing::rip_header(1) + "Hello\r\n");
}

// Standard error gets the messages at once unless it and standard output are one terminal.
TEST(Diagnostics, GoToStandardErrorAtOnceWhenItIsNotTheTerminal) {
  // The bar in the title brings exactly one warning on each run below, whatever the screen holds,
  // so there is always a message whose destination can be checked.
  Board board("1", "Harbour|Light");
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const std::string errors_file = board.tree.path("errors");
  // Moves standard error alone to a file while standard output stays on the pseudo-terminal.
  // O_TRUNC empties the file at each start, so the second run's check does not see the first run's
  // warning.
  const auto errors_to_file = [errors_file] {
    const int fd = open(errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed setup ends the child with 126, a status no check here expects, so the test fails
    // instead of running with the wrong standard error. _exit() leaves out the exit handlers and
    // stream buffers inherited from the test process.
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
    // Descriptor 2 keeps the file open after dup2, so the first descriptor is no longer needed.
    close(fd);
  };
  const testing::PtyRun terminal_only =
      testing::run_in_pty(board.run({"HELLO1.BBS"}, errors_to_file));
  EXPECT_EQ(terminal_only.exit_status, 0);
  EXPECT_EQ(board.tree.read("errors"),
            "quorval: warning: QUORVAL.CFG: the title holds '|', which a RIPscrip terminal reads "
            "as the start of a command\n");

  const testing::PtyRun failure = testing::run_in_pty(board.run({"NOSUCH.BBS"}, errors_to_file));
  EXPECT_EQ(failure.exit_status, 53);
  EXPECT_EQ(failure.screen.text(1, 1, 15), " File Not Found");
  // Eight columns are the length of "quorval:", the start of every message, so a message that also
  // reached the terminal on row 2 would show here.
  EXPECT_EQ(failure.screen.text(2, 1, 8), "        ") << "the message is not on the screen";
  // The configuration's warning comes before the error that ends the run. The path is built from
  // the real directory plus the name, because NOSUCH.BBS does not exist and real_path() would
  // throw on it.
  EXPECT_EQ(board.tree.read("errors"),
            "quorval: warning: QUORVAL.CFG: the title holds '|', which a RIPscrip terminal reads "
            "as the start of a command\n"
            "quorval: " +
                real_path(board, "screens") +
                "/NOSUCH.BBS: cannot open: No such file or directory (error 53)\n");
}

// On one terminal the console's screens stay cell for cell as they are, and the messages
// follow them as plain lines once the cursor stands below the last line.
TEST(Diagnostics, OnOneTerminalFollowTheFinishedScreenAsPlainLines) {
  Board board("1", "Harbour|Light");
  // 86 columns are one more than border 1's 85, which adds a warning about the screen to the one
  // about the title. The two together also fix their order: configuration first, then screen.
  board.write_screen("HELLO1.BBS", lines_of(1, std::string(86, 'x')));
  testing::Screen converted = testing::conversion_screen();
  testing::paint(converted, 17, 3, "HELLO1.RIP Done.....................", 12, 0);
  // The start row is taken from the expected screen's own cursor, so the messages follow wherever
  // the finished conversion screen leaves it.
  testing::paint_plain_lines(
      converted, converted.cursor_row,
      {"quorval: warning: QUORVAL.CFG: the title holds '|', which a RIPscrip terminal reads as "
       "the start of a command",
       "quorval: warning: " + real_path(board, "screens/HELLO1.BBS") +
           ": line 1 (86 bytes) wraps at the 85th column of border 1's text window into 2 "
           "rows"});
  const testing::PtyRun good = testing::run_in_pty(board.run({"HELLO1.BBS"}));
  EXPECT_EQ(good.exit_status, 0);
  EXPECT_TRUE(testing::same_screen(converted, good.screen));

  // The trap used to be saved with nano: LF line ends.
  board.tree.write("start/QUORVAL.CFG", board.tree.path("home") + "\n" +
                                            board.tree.path("screens") + "\nHarbour Light\n2\n");
  // With LF alone the four lines count as one item, so the run stops at the missing second item
  // before any conversion screen is drawn. What remains is a blank screen with the error number on
  // row 1 and the message from row 2.
  testing::Screen failed = testing::blank_screen(7, 0);
  testing::paint(failed, 1, 1, " Error Number 62 ", 7, 0);
  testing::paint_plain_lines(
      failed, 2,
      {"quorval: QUORVAL.CFG: ends before its second item; its lines end in LF alone: write CR LF "
       "line ends, or separate the items with commas (error 62)"});
  const testing::PtyRun bad = testing::run_in_pty(board.run({"HELLO1.BBS"}));
  EXPECT_EQ(bad.exit_status, 62);
  EXPECT_TRUE(testing::same_screen(failed, bad.screen));
}

// No QUORVAL.CFG anywhere: the options need none.
TEST(Options, HelpAndVersionPrintAndEndWithoutTheConfiguration) {
  testing::TempTree tree;
  tree.make_directory("start");
  // Taken after the start directory is made and before the first run, so the comparison at the end
  // covers both options together.
  const std::map<std::string, testing::Entry> before = testing::snapshot(tree);

  // The braces give the start directory, the arguments and an empty in_child hook. No Board is
  // used here because it would write a QUORVAL.CFG.
  const ProgramResult version = run_quorval({tree.path("start"), {"--version"}, {}});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.output, "quorval " + std::string(kVersion) + "\n");
  EXPECT_EQ(version.errors, "");

  const ProgramResult help = run_quorval({tree.path("start"), {"--help"}, {}});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_TRUE(help.output.starts_with("Usage: quorval SCREEN-FILE\n")) << help.output;
  EXPECT_NE(help.output.find("\nExit status:\n   0  "), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("man quorval"), std::string::npos) << help.output;
  // One line for each status the manual page lists.
  const std::string page = testing::file_bytes(std::string(QUORVAL_SOURCE_DIR) + "/man/quorval.1");
  // Each entry of its table: ".B code", then ".RB \(lq" and the line shown.
  constexpr std::string_view kLineShown = "\n.RB \\(lq";
  int statuses = 0;
  // Walks through the manual page's bold lines and keeps those that are table entries. Searching
  // on from at + 1 moves past the match just handled.
  for (std::size_t at = page.find("\n.B "); at != std::string::npos;
       at = page.find("\n.B ", at + 1)) {
    // Skips the four characters of "\n.B ", so for ".B 53" the code runs from the 5 up to the
    // line's end.
    const std::size_t digits = at + 4;
    const std::size_t end = page.find('\n', digits);
    const std::string code = page.substr(digits, end - digits);
    // Bold text that is not a number, or a number whose next line does not open a quoted message,
    // is not a table entry. The comparison starts at the newline itself because kLineShown begins
    // with one.
    if (code.find_first_not_of("0123456789") != std::string::npos ||
        page.compare(end, kLineShown.size(), kLineShown) != 0) {
      continue;
    }
    ++statuses;
    // The help text sets codes flush right in four columns with two blanks after them: "   0  "
    // and "  53  ". The leading newline ties the match to the start of a line, so the same number
    // inside a sentence does not count.
    const std::string line = "\n" + std::string(code.size() == 1 ? "   " : "  ") + code + "  ";
    EXPECT_NE(help.output.find(line), std::string::npos) << "status " << code;
  }
  // Without this the loop would pass with nothing compared if the manual page's markup changed and
  // no entry matched any more.
  EXPECT_GT(statuses, 10) << "the manual page's table was not found";
  EXPECT_TRUE(testing::snapshot(tree) == before) << "a file was created or changed";
}

// Standard output on a full device: what was asked for never arrived, and in both programs the
// status says so, each with its own status for a write that failed.
TEST(Options, HelpAndVersionReportAFailedWrite) {
  testing::TempTree tree;
  tree.make_directory("start");
  // /dev/full opens normally but fails each write with "No space left on device", so the failure
  // comes when the text is written and not at the start.
  const auto to_full_device = [] {
    const int fd = open("/dev/full", O_WRONLY);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
  };
  // The programs differ both in status and in wording: quorval has 61 and names it in the message,
  // the viewer has 1 and shows no number.
  const struct {
    std::string program;
    int status;
    std::string message;
  } programs[] = {
      {QUORVAL_BINARY, 61,
       "quorval: standard output: cannot write: No space left on device (error 61)\n"},
      {QUORVAL_VIEW_BINARY, 1,
       "quorval-view: (standard output): cannot write: No space left on device\n"},
  };
  for (const auto& p : programs) {
    for (const std::string option : {"--help", "--version"}) {
      SCOPED_TRACE(p.program + " " + option);
      testing::ProgramRun run{tree.path("start"), {option}, to_full_device};
      // The run is built like any other, then pointed at the program under test; run_quorval()
      // starts whatever this field names.
      run.program = p.program;
      const ProgramResult result = run_quorval(run);
      EXPECT_EQ(result.exit_status, p.status);
      // Standard output went to the device, so nothing may arrive in the captured output; the
      // message has to come by standard error.
      EXPECT_EQ(result.output, "");
      EXPECT_EQ(result.errors, p.message);
    }
  }
}

// An option counts only as the sole argument, spelled exactly: a second word, a capital letter or
// a blank before or after turns the line into a file name. No such file exists on this board, so
// status 53 shows that it was looked for.
TEST(Options, AnyOtherCommandLineIsTheScreenFilesName) {
  Board board;
  // The first element names its type so that the compiler can deduce the list's element type; the
  // plain braces after it are then converted to the same vector.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help", "me"}, {"--Version"}, {" --help"}, {"--help "}}) {
    const ProgramResult result = run_quorval(board.run(arguments));
    EXPECT_EQ(result.exit_status, 53) << arguments[0];
    EXPECT_EQ(result.output, " File Not Found\n") << arguments[0];
  }
}

}  // namespace
}  // namespace quorval
