// The console of the real program: on a terminal and redirected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/board.h"
#include "support/program_run.h"
#include "support/pty_screen.h"

namespace quorval {
namespace {

using testing::Board;
using testing::PtyRun;
using testing::run_in_pty;

// Runs the program on a pseudo-terminal and with redirected output. On the terminal it must clear
// earlier text and restore the cursor, colours and scrolling; redirected, it must write no escape
// sequences, and it must survive output nobody reads.
TEST(ProgramConsole, ClearsTheTerminalAndLeavesItAsItFoundIt) {
  Board board;
  // What was on the terminal before the run, in colours of its own.
  const PtyRun run = run_in_pty(board.run({}, [] {
    // Leaves red on yellow text in rows 1 and 25, so both the clearing and the colour reset have
    // something to undo. The size less one drops the closing NUL.
    const char before[] = "\x1b[1;1H\x1b[31;43mEARLIER TEXT\x1b[25;1HMORE";
    (void)!write(STDOUT_FILENO, before, sizeof before - 1);
  }));
  EXPECT_EQ(run.exit_status, 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run.screen.text(row, 1, 80).find("EARLIER"), std::string::npos) << row;
    EXPECT_EQ(run.screen.text(row, 1, 80).find("MORE"), std::string::npos) << row;
  }
  EXPECT_TRUE(run.screen.cursor_visible);
  EXPECT_TRUE(run.screen.default_colours);
  EXPECT_TRUE(run.screen.whole_screen_scrolls);
  EXPECT_EQ(run.screen.cursor_column, 1);
}

TEST(ProgramConsole, RedirectedOutputHasNoEscapeSequences) {
  Board board;
  // The screen holds an escape sequence itself, so echoing its text would also be caught.
  board.write_screen("HELLO1.BBS", "\x1b[1;33mHello\r\n");
  for (const auto& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"HELLO1.BBS"}}) {
    const testing::ProgramResult result = testing::run_quorval(board.run(arguments));
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
  }
}

TEST(ProgramConsole, ClosedPipeDoesNotStopTheRun) {
  Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  // Standard output becomes a pipe that nobody reads: every write fails.
  const testing::ProgramResult result = testing::run_quorval(board.run({"HELLO1.BBS"}, [] {
    int fds[2];
    if (pipe(fds) != 0) _exit(126);
    dup2(fds[1], STDOUT_FILENO);
    // With no reading end left, a write raises SIGPIPE, fatal by default, as well as failing with
    // EPIPE; hence the check of end_signal.
    close(fds[0]);
    close(fds[1]);
  }));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.end_signal, 0);
  EXPECT_EQ(board.read_screen("HELLO1.RIP"), testing::rip_header(1) + "Hello\r\n")
      << "the RIP file was written to its end";
}

}  // namespace
}  // namespace quorval
