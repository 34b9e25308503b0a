// The console of the real program: on a terminal, when a signal ends the run, and redirected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "support/board.h"
#include "support/program_run.h"
#include "support/pty_screen.h"

namespace quorval {
namespace {

using testing::Board;
using testing::PtyRun;
using testing::run_in_pty;

TEST(ProgramConsole, ClearsTheTerminalAndLeavesItAsItFoundIt) {
  Board board;
  // What was on the terminal before the run, in colours of its own.
  const PtyRun run = run_in_pty(board.run({}, [] {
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

// The RIP file is a FIFO, so the test decides when the program can finish writing it. A
// termination signal sent while the file is open waits until it is closed: with border 2 that
// is after the done line, when the cursor stands at row 18, column 3.
TEST(ProgramConsole, TerminationSignalLeavesTheTerminalAsItFoundIt) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    Board board("2");
    // More than a pipe holds, so that the program is still writing when the signal comes.
    const std::string line(1000, 'x');
    std::string screen;
    for (int i = 0; i < 100; ++i) screen += line + "\r\n";
    board.write_screen("HELLO1.BBS", screen);
    const std::string fifo = board.tree.path("screens/HELLO1.RIP");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int pid_pipe[2];
    ASSERT_EQ(pipe(pid_pipe), 0);

    PtyRun run;
    std::thread program([&] {
      run = run_in_pty(board.run({"HELLO1.BBS"}, [&] {
        const pid_t self = getpid();
        (void)!write(pid_pipe[1], &self, sizeof self);
      }));
    });
    pid_t child = 0;
    const bool started = read(pid_pipe[0], &child, sizeof child) == sizeof child;
    pollfd ready{reader, POLLIN, 0};
    const bool writing = started && poll(&ready, 1, 20000) == 1;
    if (writing) kill(child, signal_number);
    fcntl(reader, F_SETFL, 0);
    std::size_t rip_size = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;) {
      rip_size += static_cast<std::size_t>(got);
    }
    program.join();
    close(reader);
    close(pid_pipe[0]);
    close(pid_pipe[1]);
    ASSERT_TRUE(writing) << "the program never wrote the RIP file";

    EXPECT_EQ(run.end_signal, signal_number) << "the process ends by the signal";
    EXPECT_EQ(rip_size, testing::rip_header(2).size() + screen.size()) << "the RIP file was written out";
    EXPECT_EQ(run.screen.text(17, 3, 10), "HELLO1.RIP");
    EXPECT_EQ(run.screen.text(19, 1, 19), std::string(19, ' ')) << "no completion lines";
    EXPECT_TRUE(run.screen.cursor_visible);
    EXPECT_TRUE(run.screen.default_colours);
    EXPECT_TRUE(run.screen.whole_screen_scrolls);
    EXPECT_EQ(run.screen.cursor_row, 19) << "below the unfinished row 18";
    EXPECT_EQ(run.screen.cursor_column, 1);
  }
}

TEST(ProgramConsole, RedirectedOutputHasNoEscapeSequences) {
  Board board;
  board.write_screen("HELLO1.BBS", "\x1b[1;33mHello\r\n");
  for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"HELLO1.BBS"}}) {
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
