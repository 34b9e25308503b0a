// The real program converting real files in a temporary tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/error_codes.h"
#include "support/board.h"
#include "support/failed_run.h"

namespace quorval {
namespace {

using testing::Board;
using testing::FailureCase;
using testing::ProgramResult;
using testing::rip_header;
using testing::run_quorval;

// Runs the program on screens in a temporary board and compares the resulting RIP files byte for
// byte with the header for the border and title followed by the kept lines. The cases cover how
// lines are cut and ended, how names and directories are matched, which file gets written, and
// when nothing may be written. Each test builds its own board, so none depends on another.
TEST(Conversion, EachBorderWrapsTheScreenLinesByteForByte) {
  // Only CR LF ends a line here: the tab and the lone LF stay inside theirs. The last line has no
  // end of its own, and the expected body below differs from the screen just by the CR LF added
  // there.
  const std::string screen = "\x1b[1;33m\xc9\xcd\xbb\r\n\tline two\nwith LF\r\n\x1b[0m";
  const std::string body = "\x1b[1;33m\xc9\xcd\xbb\r\n\tline two\nwith LF\r\n\x1b[0m\r\n";
  for (const Border& border : borders()) {
    Board board(std::to_string(border.number), "Title|!\\");
    board.write_screen("HELLO1.BBS", screen);
    const ProgramResult result = run_quorval(board.run({"HELLO1.BBS"}));
    EXPECT_EQ(result.exit_status, 0) << result.output;
    EXPECT_EQ(board.read_screen("HELLO1.RIP"), rip_header(border.number, "Title|!\\") + body)
        << "border " << border.number;
  }
}

TEST(Conversion, BorderNumberFormsSelectTheirBorder) {
  // The two long numbers fall on either side of half a single-precision step above 2, about
  // 0.00000012. The first rounds to exactly 2; the second rounds to the next value up, about
  // 2.00000024, which is expected to select border 1, as the empty item does.
  const std::pair<const char*, int> cases[] = {{"3.0", 3},       {"30E-1", 3}, {"2.0000001", 2},
                                               {"2.0000002", 1}, {"", 1},      {"2 blue", 2}};
  for (const auto& [number, border] : cases) {
    Board board(number);
    board.write_screen("A.BBS", "x\r\n");
    EXPECT_EQ(run_quorval(board.run({"A.BBS"})).exit_status, 0);
    EXPECT_EQ(board.read_screen("A.RIP"), rip_header(border) + "x\r\n") << number;
  }
}

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(Conversion, KeepsTheFirst256Lines) {
  Board board;
  // 300 lines pass the limit and 256 meet it exactly, so a limit that is off by one shows in one
  // of the two files.
  board.write_screen("LONG.ANS", numbered_lines(300));
  board.write_screen("EXACT.ANS", numbered_lines(256));
  ASSERT_EQ(run_quorval(board.run({"LONG.ANS"})).exit_status, 0);
  ASSERT_EQ(run_quorval(board.run({"EXACT.ANS"})).exit_status, 0);
  EXPECT_EQ(board.read_screen("LONG.RIP"), rip_header(1) + numbered_lines(256));
  EXPECT_EQ(board.read_screen("EXACT.RIP"), rip_header(1) + numbered_lines(256));
}

TEST(Conversion, CtrlZEndsTheScreenBeforeItsRecord) {
  Board board;
  // The literal is split because a hex escape takes in every hex digit that follows: the C of
  // COMNT would become part of \x1a.
  board.write_screen("ART.ANS", std::string("top\r\nlast\x1a"
                                            "COMNT record\r\nmore\r\n"));
  ASSERT_EQ(run_quorval(board.run({"ART.ANS"})).exit_status, 0);
  // "last" is cut off by the Ctrl-Z and still counts as a line, so it gains a CR LF.
  EXPECT_EQ(board.read_screen("ART.RIP"), rip_header(1) + "top\r\nlast\r\n");
}

// A screen whose RIP file would be the screen itself is left byte for byte as it was, lines
// past the table, NULs and the record after the Ctrl-Z included: the run fails before it
// writes a byte.
TEST(Conversion, ScreenIsNeverItsOwnRipFile) {
  const std::string screen = numbered_lines(300) + std::string(
                                                       "\0\0end\x1a"
                                                       "COMNT record");
  // Builds the arranging function for one case. The link's target is the bare name, which resolves
  // within the screens directory where the link lies.
  const auto screen_as = [screen](std::string name, std::string link = {}) {
    return [screen, name, link](Board& b) {
      b.write_screen(name, screen);
      if (!link.empty()) std::filesystem::create_symlink(name, b.tree.path("screens/" + link));
      return std::function<void()>{};
    };
  };
  // The argument and the RIP name are separate because they can differ in case, as "trip" and TRIP
  // do, or entirely, as with a link.
  const auto failure = [](std::string name, std::string argument, std::string rip_name,
                          std::function<std::function<void()>(Board&)> arrange) {
    return FailureCase{name,
                       std::move(arrange),
                       {std::move(argument)},
                       kPathFileAccessError,
                       " Error Number 75 ",
                       {},
                       false,
                       "quorval: {root}/screens/" + rip_name +
                           ": cannot create: it is the "
                           "screen file itself, which the RIP file would replace; rename the "
                           "screen so that its name does not end in RIP, as HELLO1.BBS gives "
                           "HELLO1.RIP (error 75)"};
  };
  const FailureCase cases[] = {
      failure("a screen named X.RIP", "X.RIP", "X.RIP", screen_as("X.RIP")),
      failure("a screen named x.rip", "x.rip", "x.rip", screen_as("x.rip")),
      failure("a screen named TRIP, whose base text is T", "trip", "TRIP", screen_as("TRIP")),
      failure("a RIP file name that is a link to the screen", "HELLO1.BBS", "HELLO1.RIP",
              screen_as("HELLO1.BBS", "HELLO1.RIP")),
  };
  for (const FailureCase& failure_case : cases) testing::expect_failure(failure_case);
}

// A link to a file that exists is written through, and stays a link.
TEST(Conversion, RipFileNameThatIsALinkReplacesTheFileItPointsTo) {
  Board board;
  board.write_screen("HELLO1.BBS", "hi\r\n");
  // Longer than the new content, so bytes left over from the old file would fail the comparison.
  board.tree.write("home/OUT.RIP", std::string(5000, 'o'));
  // A relative target is resolved from the link's own directory, screens, not from where the
  // program runs.
  std::filesystem::create_symlink("../home/OUT.RIP", board.tree.path("screens/HELLO1.RIP"));
  ASSERT_EQ(run_quorval(board.run({"HELLO1.BBS"})).exit_status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(board.tree.path("screens/HELLO1.RIP")));
  EXPECT_EQ(board.tree.read("home/OUT.RIP"), rip_header(1) + "hi\r\n");
}

TEST(Conversion, NamesMatchInAnyCase) {
  Board board;
  board.write_screen("hello1.bbs", "hi\r\n");
  // The leading blanks must be dropped as well, or no file would match. The new RIP file is
  // expected in capitals though the screen's name is in small letters.
  const ProgramResult result = run_quorval(board.run({"  hello1.bbs"}));
  ASSERT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(board.read_screen("HELLO1.RIP"), rip_header(1) + "hi\r\n");
}

TEST(Conversion, ExistingRipFileIsReplacedWhateverItsCase) {
  Board board;
  board.write_screen("MENU.ANS", "new\r\n");
  // The old file must be found under its own spelling and cut to the new length.
  board.write_screen("menu.rip", std::string(5000, 'o'));
  ASSERT_EQ(run_quorval(board.run({"MENU.ANS"})).exit_status, 0);
  EXPECT_EQ(board.read_screen("menu.rip"), rip_header(1) + "new\r\n");
  // On a file system that tells case apart, a second file in capitals would mean the old one was
  // not matched.
  EXPECT_FALSE(board.tree.exists("screens/MENU.RIP"));
}

TEST(Conversion, ConfigurationAndDirectoriesInOtherCapitalsAndSeparators) {
  Board board;
  const testing::TempTree& tree = board.tree;
  tree.make_directory("Boards/Harbour/Screens");
  tree.make_directory("Home");
  tree.write("Boards/Harbour/Screens/Welcome.ans", "hello\r\n");
  // The home directory is entered from the screens directory.
  std::filesystem::remove(tree.path("start/QUORVAL.CFG"));
  // The screens path starts from the start directory and leads to Boards/Harbour/Screens. The home
  // path is then taken from there: three steps up reach the tree's root, then Home. Both use
  // backslashes and capitals that differ from the directories on disk.
  tree.write("start/quorval.cfg", "..\\..\\..\\HOME\r\n..\\boards\\HARBOUR\\screens\r\nT\r\n2\r\n");
  const ProgramResult result = run_quorval(board.run({"WELCOME.ANS"}));
  ASSERT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(tree.read("Boards/Harbour/Screens/WELCOME.RIP"), rip_header(2, "T") + "hello\r\n");
}

TEST(Conversion, ArgumentsJoinIntoOneName) {
  Board board;
  board.write_screen("MY SCREEN.ANS", "x\r\n");
  // The two arguments are expected to be joined by one blank.
  ASSERT_EQ(run_quorval(board.run({"my", "screen.ans"})).exit_status, 0);
  EXPECT_EQ(board.read_screen("MY SCREEN.RIP"), rip_header(1) + "x\r\n");
}

TEST(Conversion, NameWithDirectoryAndShortExtension) {
  Board board;
  board.write_screen("sub/INTRO.AN", "x\r\n");
  ASSERT_EQ(run_quorval(board.run({"SUB\\INTRO.AN"})).exit_status, 0);
  // The name loses its last three characters, whatever they are, and gains RIP: INTRO.AN becomes
  // INTRO and then INTRORIP, without a dot. A three-letter extension keeps its dot, as EMPTY.ANS
  // gives EMPTY.RIP.
  EXPECT_EQ(board.read_screen("sub/INTRORIP"), rip_header(1) + "x\r\n");
}

TEST(Conversion, EmptyScreenGivesTheHeaderAlone) {
  Board board;
  board.write_screen("EMPTY.ANS", "");
  ASSERT_EQ(run_quorval(board.run({"EMPTY.ANS"})).exit_status, 0);
  // No lines means no body at all, not even a single CR LF.
  EXPECT_EQ(board.read_screen("EMPTY.RIP"), rip_header(1));
}

TEST(Conversion, ClosedStandardOutputDoesNotLetTheConsoleIntoTheRipFile) {
  // Border 2 shows the done line while the RIP file is still open.
  Board board("2");
  board.write_screen("HELLO1.BBS", "hi\r\n");
  // With handle 1 closed, the next file opened would get that number, and console output would
  // land in it. If that file were the RIP file, the done line would appear among its bytes.
  const ProgramResult result = run_quorval(board.run({"HELLO1.BBS"}, [] { close(STDOUT_FILENO); }));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(board.read_screen("HELLO1.RIP"), rip_header(2) + "hi\r\n");
}

// Without a screen name, blank or none, the run shows the usage and leaves every file alone.
TEST(Conversion, UsageWritesNothing) {
  Board board;
  board.write_screen("HELLO1.BBS", "x\r\n");
  // Taken before both runs and compared after them, so a change made by either one shows.
  const std::map<std::string, testing::Entry> before = testing::snapshot(board.tree);
  const ProgramResult none = run_quorval(board.run({}));
  const ProgramResult blanks = run_quorval(board.run({"   "}));
  EXPECT_TRUE(testing::snapshot(board.tree) == before) << "a file was created or changed";
  EXPECT_EQ(none.exit_status, 0);
  EXPECT_EQ(blanks.exit_status, 0);
  EXPECT_NE(none.output.find("How To Use:"), std::string::npos) << none.output;
  // An argument of blanks alone must act exactly like no argument.
  EXPECT_EQ(none.output, blanks.output);
}

}  // namespace
}  // namespace quorval
