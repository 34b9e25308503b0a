// Interrupting the real program: wherever a run waits (opening a FIFO, reading one that stalls,
// writing to one that is not read), SIGINT, SIGTERM and SIGHUP end it at once by the signal,
// and the terminal is left as it was found. A RIP file on disk is still finished first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "support/board.h"
#include "support/pty_screen.h"

namespace quorval {
namespace {

using testing::Board;
using testing::PtyChild;
using testing::PtyRun;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kPromptly = std::chrono::seconds(1);
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The state letter of /proc/PID/stat once the process runs the program, or 0.
char program_state(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end_of_name = stat.rfind(')');
  if (stat.find("(quorval)") == std::string::npos || end_of_name + 2 >= stat.size()) return 0;
  return stat[end_of_name + 2];
}

// The run does nothing but compute until it waits, so sleeping is the wait.
bool waits(pid_t pid) {
  const auto deadline = Clock::now() + kPatience;
  while (program_state(pid) != 'S') {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool has_ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Sends the signal and gives the run a second to end; a run that outlives it is killed.
bool ends_promptly(pid_t pid, int signal_number) {
  kill(pid, signal_number);
  const auto deadline = Clock::now() + kPromptly;
  while (!has_ended(pid)) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string big_screen() {
  std::string screen;
  for (int i = 0; i < 200; ++i) screen += std::string(1000, 'x') + "\r\n";
  return screen;
}

// A FIFO in place of one of the board's files; the end the test keeps open is closed when the
// case is over.
struct Fifo {
  std::string path;
  int held = -1;
  ~Fifo() {
    if (held >= 0) close(held);
  }
};

struct WaitCase {
  std::string name;
  std::string fifo;  // relative to the board
  // After the FIFO is made, before the run: opens the test's end of it, if any.
  std::function<void(Fifo&)> before;
  // Once the run has started and before it is waited for.
  std::function<void(Fifo&)> during;
};

void open_writer_with(Fifo& fifo, std::string_view bytes) {
  // Read and write, so that the open does not wait for the program.
  fifo.held = open(fifo.path.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(write(fifo.held, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(Interruption, EveryWaitEndsByTheSignalAndRestoresTheTerminal) {
  const Board layout;
  const std::string configuration = layout.tree.read("start/QUORVAL.CFG");
  const WaitCase cases[] = {
      {"a configuration file that is a FIFO with no writer", "start/QUORVAL.CFG", {}, {}},
      {"a configuration file that is a FIFO that stalls", "start/QUORVAL.CFG",
       [&](Fifo& f) { open_writer_with(f, configuration.substr(0, configuration.size() / 2)); },
       {}},
      {"a screen file that is a FIFO with no writer", "screens/HELLO1.BBS", {}, {}},
      {"a screen file that is a FIFO that stalls", "screens/HELLO1.BBS",
       [](Fifo& f) { open_writer_with(f, "half a line"); }, {}},
      {"a RIP file that is a FIFO with no reader", "screens/HELLO1.RIP", {}, {}},
      {"a RIP file that is a FIFO whose reader stops after the first block", "screens/HELLO1.RIP",
       [](Fifo& f) { f.held = open(f.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); },
       [](Fifo& f) {
         pollfd ready{f.held, POLLIN, 0};
         ASSERT_EQ(poll(&ready, 1, 10000), 1) << "nothing was written";
         char block[512];
         EXPECT_GT(read(f.held, block, sizeof block), 0);
       }},
  };
  for (const WaitCase& wait_case : cases) {
    for (const int signal_number : kTerminationSignals) {
      SCOPED_TRACE(wait_case.name + ", signal " + std::to_string(signal_number));
      Board board("2");
      board.write_screen("HELLO1.BBS", big_screen());
      Fifo fifo{board.tree.path(wait_case.fifo)};
      std::remove(fifo.path.c_str());
      ASSERT_EQ(mkfifo(fifo.path.c_str(), 0644), 0);
      if (wait_case.before) wait_case.before(fifo);

      const PtyChild child = testing::start_in_pty(board.run({"HELLO1.BBS"}));
      ASSERT_GT(child.pid, 0);
      if (wait_case.during) wait_case.during(fifo);
      const bool waited = waits(child.pid);
      const bool ended = waited && ends_promptly(child.pid, signal_number);
      if (!waited) kill(child.pid, SIGKILL);
      const PtyRun run = testing::finish_in_pty(child);

      ASSERT_TRUE(waited) << "the run never waited";
      EXPECT_TRUE(ended) << "the run outlived the signal by a second";
      EXPECT_EQ(run.end_signal, signal_number) << "the process ends by the signal";
      EXPECT_TRUE(run.screen.cursor_visible);
      EXPECT_TRUE(run.screen.whole_screen_scrolls);
      EXPECT_TRUE(run.screen.default_colours);
    }
  }
}

// A RIP file on disk cannot make the run wait without end, so a signal that comes while it is
// written waits until it is complete and closed; then it ends the run, before the completion
// lines.
TEST(Interruption, RipFileOnDiskIsFinishedFirst) {
  std::string screen;
  for (int i = 0; i < 256; ++i) screen += std::string(32000, 'x') + "\r\n";
  for (const int signal_number : kTerminationSignals) {
    SCOPED_TRACE(signal_number);
    Board board("2");
    board.write_screen("HELLO1.BBS", screen);
    const std::string rip = board.tree.path("screens/HELLO1.RIP");

    const PtyChild child = testing::start_in_pty(board.run({"HELLO1.BBS"}));
    ASSERT_GT(child.pid, 0);
    const auto deadline = Clock::now() + kPatience;
    struct stat info {};
    while ((stat(rip.c_str(), &info) != 0 || info.st_size == 0) && Clock::now() < deadline) {
    }
    kill(child.pid, signal_number);
    const PtyRun run = testing::finish_in_pty(child);

    EXPECT_EQ(run.end_signal, signal_number) << "the process ends by the signal";
    ASSERT_EQ(stat(rip.c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::size_t>(info.st_size), testing::rip_header(2).size() + screen.size())
        << "the RIP file was written out";
    EXPECT_EQ(run.screen.text(19, 1, 19), std::string(19, ' ')) << "no completion lines";
    EXPECT_TRUE(run.screen.cursor_visible);
    EXPECT_TRUE(run.screen.whole_screen_scrolls);
    EXPECT_TRUE(run.screen.default_colours);
  }
}

}  // namespace
}  // namespace quorval
