// The Windows program, quorval.exe, run under Wine from here: on a real pseudo-terminal of
// 80 x 25 with libvterm as the screen, through Wine's own console, and with real kernel faults
// behind Wine's files. scripts/windows.sh names the program it built; without one, or without
// Wine, every case is skipped.
//
// Wine's console takes the virtual-terminal flag but shows each sequence as text, so the
// program drives it by calls, and Wine draws its console on the terminal: blinking text shows
// in its colour without blinking there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/board.h"
#include "support/program_run.h"
#include "support/program_screens.h"
#include "support/pty_screen.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::Board;
using testing::paint;
using testing::PtyRun;
using testing::Screen;
using Clock = std::chrono::steady_clock;

const std::string kProgram = QUORVAL_WINDOWS_PROGRAM;
const std::string kWine = QUORVAL_WINE;

// What Wine's loader exits with for a Windows exit code: its low byte.
int unix_status(unsigned windows_code) { return static_cast<int>(windows_code & 0xFF); }

// Wine takes the terminal's own colours for the console's grey on black, and draws a cell of
// either in them or as grey and black: both are read here as grey and black.
Screen in_pc_colours(Screen screen) {
  for (auto& row : screen.cells) {
    for (testing::ScreenCell& cell : row) {
      if (cell.foreground == testing::kTerminalDefault) cell.foreground = 7;
      if (cell.background == testing::kTerminalDefault) cell.background = 0;
    }
  }
  return screen;
}

class UnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kProgram.empty() || !fs::exists(kProgram)) {
      GTEST_SKIP() << "no Windows build named (scripts/windows.sh builds one and runs these)";
    }
    if (kWine.empty()) GTEST_SKIP() << "Wine is not installed (Debian's wine64)";
    // The Windows build's own prefix, which its test suite has made already.
    setenv("WINEPREFIX", (fs::path(kProgram).parent_path() / "wine").c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    // Wine's server and its services started here on the null device: started by a run, they
    // would hold its terminal open for seconds after it ended. The server stays for 10 seconds
    // after the last program.
    const std::string server = (fs::path(kWine).parent_path() / "wineserver").string();
    const std::string start = "'" + server + "' -p10 </dev/null >/dev/null 2>&1; '" + kWine +
                              "' wineboot </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(start.c_str()), 0) << start;
  }

  // quorval.exe with the arguments, started by Wine in the board's start directory.
  static testing::ProgramRun run(const Board& board, std::vector<std::string> arguments,
                                 std::function<void()> in_child = {}) {
    arguments.insert(arguments.begin(), kProgram);
    testing::ProgramRun run = board.run(std::move(arguments), std::move(in_child));
    run.program = kWine;
    return run;
  }
};

TEST_F(UnderWine, ScreensCellForCell) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    Screen expected;
  };
  Screen conversion = testing::conversion_screen();
  // Blinking light green shows as light green.
  paint(conversion, 15, 3, " Converting Screens.... ", 10, 0);
  paint(conversion, 17, 3, "HELLO1.RIP Done.....................", 12, 0);
  Screen failure = testing::blank_screen(7, 0);
  paint(failure, 1, 1, " File Not Found", 7, 0);
  failure.cursor_row = 2;
  const Case cases[] = {
      {"a conversion", {"HELLO1.BBS"}, 0, conversion},
      {"the usage screen", {}, 0, testing::usage_screen()},
      {"the error line", {"NOSUCH.BBS"}, 53, failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.write_screen("HELLO1.BBS", "\x1b[1;33mHello\r\n");
    const PtyRun pty = testing::run_in_pty(run(board, c.arguments));
    EXPECT_EQ(pty.exit_status, c.status);
    Screen expected = c.expected;
    if (c.status != 0) {
      // The diagnostic follows the console's line once the console is closed, in the colours
      // Wine's console keeps; Wine shows the tree on drive Z.
      std::string screens = "Z:" + fs::canonical(board.tree.path("screens")).string();
      std::replace(screens.begin(), screens.end(), '/', '\\');
      testing::paint_plain_lines(
          expected, 2,
          {"quorval: " + screens + "\\NOSUCH.BBS: cannot open: File not found (error 53)"}, 7, 0);
    }
    EXPECT_TRUE(testing::same_screen(expected, in_pc_colours(pty.screen)));
  }
}

// A console narrower than the screen gets the plain lines, their glyphs shown as glyphs.
TEST_F(UnderWine, NarrowConsoleShowsThePlainLinesGlyphs) {
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const PtyRun pty = testing::run_in_pty(run(board, {"HELLO1.BBS"}), 60, 20);
  EXPECT_EQ(pty.exit_status, 0);
  EXPECT_NE(pty.output.find("\xE2\x95\x94\xE2\x95\x90"), std::string::npos)
      << "the banner box's corner and edge";
  EXPECT_EQ(pty.output.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement glyphs";
  EXPECT_NE(pty.output.find("!ALL DONE"), std::string::npos);
}

// A RIP file on disk is finished before the run ends; the completion lines never come.
TEST_F(UnderWine, ControlCFinishesTheRipFileFirst) {
  std::string screen;
  for (int i = 0; i < 256; ++i) screen += std::string(32000, 'x') + "\r\n";
  Board board("2");
  board.write_screen("HELLO1.BBS", screen);
  const std::string rip = board.tree.path("screens/HELLO1.RIP");

  const testing::PtyChild child = testing::start_in_pty(run(board, {"HELLO1.BBS"}));
  ASSERT_GT(child.pid, 0);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  struct stat info {};
  while ((stat(rip.c_str(), &info) != 0 || info.st_size == 0) && Clock::now() < deadline) {
  }
  ASSERT_LT(Clock::now(), deadline) << "the RIP file was never written";
  // The key as the console reads it from the terminal.
  ASSERT_EQ(write(child.master, "\x03", 1), 1);
  const PtyRun pty = testing::finish_in_pty(child);

  EXPECT_EQ(pty.exit_status, unix_status(0xC000013A)) << "the status of a run Ctrl-C ended";
  const std::string written = board.read_screen("HELLO1.RIP");
  const std::string expected = testing::rip_header(2) + screen;
  EXPECT_EQ(written.size(), expected.size()) << "the RIP file was written out";
  EXPECT_TRUE(written == expected) << "the RIP file holds the conversion";
  EXPECT_EQ(pty.screen.text(19, 1, 19), std::string(19, ' ')) << "no completion lines";
  // Wine sets the terminal's colours only to draw a cell, so the colours it leaves are those of
  // the last cell it drew (perhaps its own "^C"), not the console's: only the cursor tells.
  EXPECT_TRUE(pty.screen.cursor_visible);
}

// Faults the kernel makes, as Wine reports them to the program.
TEST_F(UnderWine, KernelFaultsOfTheRipFile) {
  struct Case {
    const char* name;
    bool full_device;  // the RIP file's name a link to /dev/full
    std::function<void()> in_child;
    int code;
    std::string line;
  };
  const Case cases[] = {
      // ERROR_DISK_FULL, 112.
      {"a full device", true, {}, 61, " Error Number 61 "},
      // A Windows program cannot ignore SIGXFSZ, so the limit ends it unless its caller ignores
      // the signal; then Wine reports ERROR_GEN_FAILURE, 31, a device fault.
      {"a file-size limit", false,
       [] {
         signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{512, 512};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       57, " Error Number 57 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    std::string screen;
    for (int i = 0; i < 20; ++i) screen += std::string(100, 'x') + "\r\n";
    board.write_screen("HELLO1.BBS", screen);
    if (c.full_device) {
      // Made here: Wine's own CreateSymbolicLink makes no link on a Unix file system.
      ASSERT_EQ(symlink("/dev/full", board.tree.path("screens/HELLO1.RIP").c_str()), 0);
    }
    const testing::ProgramResult result =
        testing::run_quorval(run(board, {"HELLO1.BBS"}, c.in_child));
    EXPECT_EQ(result.exit_status, c.code) << result.output;
    EXPECT_TRUE(result.output.ends_with(c.line + "\r\n")) << result.output;
  }
}

}  // namespace
}  // namespace quorval
