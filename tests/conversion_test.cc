// The real program converting real files in a temporary tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "convert/borders.h"
#include "support/program_run.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::ProgramResult;
using testing::TempTree;

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The expected header comes from the program's own border functions, so these tests check which
// border is chosen and what follows the header, not the header's bytes against a fixed copy.
std::string header(int border, std::string_view title) {
  return crlf_lines(border_header_lines(choose_border(static_cast<float>(border)), title));
}

// A start directory with the configuration, a screens directory and a home directory.
struct BoardTree {
  TempTree tree;

  // The configuration is four lines in a fixed order: home directory, screens directory, title,
  // border number. The border is text, so that a test can give forms such as "30E-1" or an empty
  // line.
  explicit BoardTree(std::string_view border = "1", std::string_view title = "Harbour Light") {
    tree.make_directory("home");
    tree.make_directory("screens");
    tree.write("start/QUORVAL.CFG", tree.path("home") + "\r\n" + tree.path("screens") + "\r\n" +
                                        std::string(title) + "\r\n" + std::string(border) + "\r\n");
  }

  ProgramResult run(std::vector<std::string> arguments) const {
    return testing::run_quorval({tree.path("start"), std::move(arguments), {}});
  }
  std::string screen(std::string_view name) const { return "screens/" + std::string(name); }
};

TEST(Conversion, EachBorderWrapsTheScreenLinesByteForByte) {
  const std::string screen = "\x1b[1;33m\xc9\xcd\xbb\r\n\tline two\nwith LF\r\n\x1b[0m";
  // The body differs from the screen in its last two bytes: the unended last line gains a CR LF.
  // The lone LF stays inside its line, and the tab, escape sequences and high bytes pass
  // unchanged.
  const std::string body = "\x1b[1;33m\xc9\xcd\xbb\r\n\tline two\nwith LF\r\n\x1b[0m\r\n";
  for (int border = 1; border <= 3; ++border) {
    BoardTree board(std::to_string(border), "Title|!\\");
    board.tree.write(board.screen("HELLO1.BBS"), screen);
    const ProgramResult result = board.run({"HELLO1.BBS"});
    EXPECT_EQ(result.exit_status, 0) << result.output;
    EXPECT_EQ(board.tree.read(board.screen("HELLO1.RIP")), header(border, "Title|!\\") + body)
        << "border " << border;
  }
}

TEST(Conversion, BorderNumberFormsSelectTheirBorder) {
  // The number is compared as a float. Near 2 the floats lie about 0.00000024 apart, so 2.0000001
  // rounds to exactly 2 and selects border 2, while 2.0000002 rounds to the next float and falls
  // back to border 1. An empty line also gives 1, and text after the number is ignored.
  const std::pair<const char*, int> cases[] = {{"3.0", 3}, {"30E-1", 3}, {"2.0000001", 2},
                                               {"2.0000002", 1}, {"", 1}, {"2 blue", 2}};
  for (const auto& [number, border] : cases) {
    BoardTree board(number);
    board.tree.write(board.screen("A.BBS"), "x\r\n");
    EXPECT_EQ(board.run({"A.BBS"}).exit_status, 0);
    EXPECT_EQ(board.tree.read(board.screen("A.RIP")), header(border, "Harbour Light") + "x\r\n")
        << number;
  }
}

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(Conversion, KeepsTheFirst256Lines) {
  BoardTree board;
  // 300 lines lose their last 44; a file of exactly 256 loses none, which catches a limit that is
  // off by one. The two names differ so that each run has its own RIP file.
  board.tree.write(board.screen("LONG.ANS"), numbered_lines(300));
  board.tree.write(board.screen("EXACT.ANS"), numbered_lines(256));
  ASSERT_EQ(board.run({"LONG.ANS"}).exit_status, 0);
  ASSERT_EQ(board.run({"EXACT.ANS"}).exit_status, 0);
  EXPECT_EQ(board.tree.read(board.screen("LONG.RIP")),
            header(1, "Harbour Light") + numbered_lines(256));
  EXPECT_EQ(board.tree.read(board.screen("EXACT.RIP")),
            header(1, "Harbour Light") + numbered_lines(256));
}

TEST(Conversion, CtrlZEndsTheScreenBeforeItsRecord) {
  BoardTree board;
  // The literal is split after \x1a because a hex escape takes every hex digit that follows, and
  // the C of COMNT is one. The unfinished "last" still counts as a line and gets its CR LF; "more"
  // lies past the Ctrl-Z and is dropped.
  board.tree.write(board.screen("ART.ANS"),
                   std::string("top\r\nlast\x1a" "COMNT record\r\nmore\r\n"));
  ASSERT_EQ(board.run({"ART.ANS"}).exit_status, 0);
  EXPECT_EQ(board.tree.read(board.screen("ART.RIP")), header(1, "Harbour Light") + "top\r\nlast\r\n");
}

TEST(Conversion, ScreenNamedLikeItsRipFileIsReplacedByIt) {
  BoardTree board;
  // Input and output are the same file here, so the three lines survive only if they are read
  // before the file is emptied for writing.
  board.tree.write(board.screen("NEWS.RIP"), numbered_lines(3));
  ASSERT_EQ(board.run({"NEWS.RIP"}).exit_status, 0);
  EXPECT_EQ(board.tree.read(board.screen("NEWS.RIP")),
            header(1, "Harbour Light") + numbered_lines(3));
}

TEST(Conversion, NamesMatchInAnyCase) {
  BoardTree board;
  board.tree.write(board.screen("hello1.bbs"), "hi\r\n");
  // The blanks before the name are dropped, the lower-case file is found, and the new RIP file
  // gets its name in capitals.
  const ProgramResult result = board.run({"  hello1.bbs"});
  ASSERT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(board.tree.read(board.screen("HELLO1.RIP")), header(1, "Harbour Light") + "hi\r\n");
}

TEST(Conversion, ExistingRipFileIsReplacedWhateverItsCase) {
  BoardTree board;
  board.tree.write(board.screen("MENU.ANS"), "new\r\n");
  // The old file is longer than the new contents, so bytes left over from it would show in the
  // comparison.
  board.tree.write(board.screen("menu.rip"), std::string(5000, 'o'));
  ASSERT_EQ(board.run({"MENU.ANS"}).exit_status, 0);
  EXPECT_EQ(board.tree.read(board.screen("menu.rip")), header(1, "Harbour Light") + "new\r\n");
  EXPECT_FALSE(board.tree.exists(board.screen("MENU.RIP")));
}

TEST(Conversion, ConfigurationAndDirectoriesInOtherCapitalsAndSeparators) {
  // The screens path starts from the start directory: one step up, then boards\HARBOUR\screens
  // finds Boards/Harbour/Screens. From there three steps up lead back to the tree's root, where
  // HOME finds Home.
  TempTree tree;
  tree.make_directory("Boards/Harbour/Screens");
  tree.make_directory("Home");
  tree.write("Boards/Harbour/Screens/Welcome.ans", "hello\r\n");
  // The home directory is entered from the screens directory.
  tree.write("start/quorval.cfg", "..\\..\\..\\HOME\r\n..\\boards\\HARBOUR\\screens\r\nT\r\n2\r\n");
  const ProgramResult result = testing::run_quorval({tree.path("start"), {"WELCOME.ANS"}, {}});
  ASSERT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(tree.read("Boards/Harbour/Screens/WELCOME.RIP"), header(2, "T") + "hello\r\n");
}

TEST(Conversion, ArgumentsJoinIntoOneName) {
  BoardTree board;
  board.tree.write(board.screen("MY SCREEN.ANS"), "x\r\n");
  // The two arguments are joined with one blank, giving the name of a single file.
  ASSERT_EQ(board.run({"my", "screen.ans"}).exit_status, 0);
  EXPECT_TRUE(board.tree.exists(board.screen("MY SCREEN.RIP")));
}

TEST(Conversion, NameWithDirectoryAndShortExtension) {
  BoardTree board;
  board.tree.write(board.screen("sub/INTRO.AN"), "x\r\n");
  ASSERT_EQ(board.run({"SUB\\INTRO.AN"}).exit_status, 0);
  // The last three characters of the name are replaced, whatever they are, rather than what
  // follows the dot: INTRO.AN loses ".AN" and becomes INTRORIP.
  EXPECT_EQ(board.tree.read(board.screen("sub/INTRORIP")), header(1, "Harbour Light") + "x\r\n");
}

TEST(Conversion, EmptyScreenGivesTheHeaderAlone) {
  BoardTree board;
  board.tree.write(board.screen("EMPTY.ANS"), "");
  ASSERT_EQ(board.run({"EMPTY.ANS"}).exit_status, 0);
  // No line is read from an empty file, so no CR LF follows the header.
  EXPECT_EQ(board.tree.read(board.screen("EMPTY.RIP")), header(1, "Harbour Light"));
}

TEST(Conversion, ClosedStandardOutputDoesNotLetTheConsoleIntoTheRipFile) {
  // Border 2 shows the done line while the RIP file is still open.
  BoardTree board("2");
  board.tree.write(board.screen("HELLO1.BBS"), "hi\r\n");
  // With descriptor 1 closed, the next file opened would get that number, and console text written
  // to standard output would land in it.
  const ProgramResult result = testing::run_quorval(
      {board.tree.path("start"), {"HELLO1.BBS"}, [] { close(STDOUT_FILENO); }});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(board.tree.read(board.screen("HELLO1.RIP")), header(2, "Harbour Light") + "hi\r\n");
}

TEST(Conversion, UsageWritesNothing) {
  BoardTree board;
  const ProgramResult result = board.run({});
  EXPECT_EQ(result.exit_status, 0);
  // An argument of nothing but blanks counts as no name, so both runs must show the same text.
  const ProgramResult blanks = board.run({"   "});
  EXPECT_EQ(blanks.exit_status, 0);
  EXPECT_EQ(result.output, blanks.output);
}

}  // namespace
}  // namespace quorval
