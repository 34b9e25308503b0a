// Interrupting the real program: wherever a run waits (opening a FIFO, reading one that stalls,
// writing to one that is not read, writing to a terminal or a pipe that takes no more),
// SIGINT, SIGTERM and SIGHUP end it at once by the signal, and the terminal is left as it was
// found as far as it takes bytes. A RIP file on disk is still finished first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "support/board.h"
#include "support/file_bytes.h"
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

// The state letter of /proc/PID/stat, or 0; with a name, only once the process runs it.
char process_state(pid_t pid, const std::string& name = "") {
  const std::string stat = testing::file_bytes("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end_of_name = stat.rfind(')');
  if (end_of_name == std::string::npos || end_of_name + 2 >= stat.size()) return 0;
  if (!name.empty() && stat.find("(" + name + ")") == std::string::npos) return 0;
  return stat[end_of_name + 2];
}

char program_state(pid_t pid) { return process_state(pid, "quorval"); }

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
      {"a configuration file that is a FIFO that stalls",
       "start/QUORVAL.CFG",
       [&](Fifo& f) { open_writer_with(f, configuration.substr(0, configuration.size() / 2)); },
       {}},
      {"a screen file that is a FIFO with no writer", "screens/HELLO1.BBS", {}, {}},
      {"a screen file that is a FIFO that stalls",
       "screens/HELLO1.BBS",
       [](Fifo& f) { open_writer_with(f, "half a line"); },
       {}},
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

std::size_t size_on_disk(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// Once part of the RIP file is on disk, holds the run still and reports whether it is still
// writing it: a stopped run cannot finish between the look and the signal, however loaded the
// machine. Until then the run goes on undisturbed.
bool caught_writing(pid_t pid, const std::string& rip, std::size_t full_size) {
  const std::size_t seen = size_on_disk(rip);
  if (seen == 0 || seen >= full_size) return false;
  kill(pid, SIGSTOP);
  while (process_state(pid) != 'T' && !has_ended(pid)) {
  }
  const bool writing = size_on_disk(rip) < full_size && !has_ended(pid);
  if (!writing) kill(pid, SIGCONT);
  return writing;
}

// A RIP file on disk cannot make the run wait without end, so a signal that comes while it is
// written waits until it is complete and closed; then it ends the run, before the completion
// lines. A run that wrote its file before it could be caught is tried again.
TEST(Interruption, RipFileOnDiskIsFinishedFirst) {
  std::string screen;
  for (int i = 0; i < 256; ++i) screen += std::string(32000, 'x') + "\r\n";
  const std::size_t full_size = testing::rip_header(2).size() + screen.size();
  for (const int signal_number : kTerminationSignals) {
    SCOPED_TRACE(signal_number);
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
      Board board("2");
      board.write_screen("HELLO1.BBS", screen);
      const std::string rip = board.tree.path("screens/HELLO1.RIP");

      const PtyChild child = testing::start_in_pty(board.run({"HELLO1.BBS"}));
      ASSERT_GT(child.pid, 0);
      const auto deadline = Clock::now() + kPatience;
      while (!has_ended(child.pid) && Clock::now() < deadline) {
        caught = caught_writing(child.pid, rip, full_size);
        if (caught) break;
      }
      if (caught) {
        kill(child.pid, signal_number);
        kill(child.pid, SIGCONT);
      }
      const PtyRun run = testing::finish_in_pty(child);
      if (!caught) continue;

      EXPECT_EQ(run.end_signal, signal_number) << "the process ends by the signal";
      EXPECT_EQ(size_on_disk(rip), full_size) << "the RIP file was written out";
      EXPECT_EQ(run.screen.text(19, 1, 19), std::string(19, ' ')) << "no completion lines";
      EXPECT_TRUE(run.screen.cursor_visible);
      EXPECT_TRUE(run.screen.whole_screen_scrolls);
      EXPECT_TRUE(run.screen.default_colours);
    }
    EXPECT_TRUE(caught) << "the run was never caught while it wrote its RIP file";
  }
}

// The system call a sleeping process waits in, and its first argument; {-1, -1} when the
// process does not sleep or /proc does not tell.
struct SleepingIn {
  long call = -1;
  int first_argument = -1;  // as an int argument, such as a descriptor
  bool operator==(const SleepingIn&) const = default;
};

SleepingIn sleeping_in(pid_t pid) {
  if (program_state(pid) != 'S') return {};
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  std::string argument;
  if (!(in >> call >> argument)) return {};
  const auto low_bits = static_cast<unsigned>(std::strtoul(argument.c_str(), nullptr, 16));
  return {call, static_cast<int>(low_bits)};
}

bool comes_to_sleep_in(pid_t pid, SleepingIn wanted) {
  const auto deadline = Clock::now() + kPatience;
  while (sleeping_in(pid) != wanted) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Writes into the descriptor (one that shares no open file with the program's) until it takes
// not a byte more, then a while longer, since a
// terminal moves what it holds on to its reader's side in the background. A pipe takes a block
// whole or not at all, so the last bytes go one at a time.
void fill(int fd) {
  const std::string block(4096, 'x');
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  while (write(fd, block.data(), block.size()) > 0) {
  }
  for (int refusals = 0; refusals < 5;) {
    if (write(fd, "x", 1) > 0) {
      refusals = 0;
    } else {
      ++refusals;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

// A read lease on an existing RIP file: the program's open to write it waits until the lease
// is given up, after the progress line and before the file is written, which is the moment to
// stop its standard output.
class RipFileLease {
 public:
  explicit RipFileLease(const std::string& path) {
    previous_ = signal(SIGIO, SIG_IGN);  // the lease's holder is told of the open by SIGIO
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    taken_ = fd_ >= 0 && fcntl(fd_, F_SETLEASE, F_RDLCK) == 0;
  }
  ~RipFileLease() {
    give_up();
    signal(SIGIO, previous_);
  }
  RipFileLease(const RipFileLease&) = delete;
  RipFileLease& operator=(const RipFileLease&) = delete;

  bool taken() const { return taken_; }
  void give_up() {
    if (fd_ < 0) return;
    fcntl(fd_, F_SETLEASE, F_UNLCK);
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool taken_ = false;
  sighandler_t previous_ = SIG_DFL;
};

// The program with standard output a pipe of one page, which the test reads only at the end;
// standard error goes to the null device.
struct PipeChild {
  pid_t pid = -1;
  int read_end = -1;
  int write_end = -1;
};

PipeChild start_with_one_page_pipe(const testing::ProgramRun& run) {
  PipeChild started;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return started;
  fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(sysconf(_SC_PAGESIZE)));
  started.pid = fork();
  if (started.pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDERR_FILENO);
    setenv("LANG", "C.UTF-8", 1);
    testing::exec_program(run);
  }
  started.read_end = ends[0];
  started.write_end = ends[1];
  return started;
}

// Standard output takes nothing more when the done line comes: a terminal nobody reads, or a
// full pipe. A border that closes the RIP file before the done line has closed it by then; with
// the others it is still open, and the signal ends the run once the file is complete.
TEST(Interruption, StalledOutputAtTheDoneLineEndsByTheSignal) {
  for (const bool terminal : {true, false}) {
    for (const Border& each : borders()) {
      const int border = each.number;
      for (const int signal_number : kTerminationSignals) {
        SCOPED_TRACE(std::string(terminal ? "a terminal nobody reads" : "a full one-page pipe") +
                     ", border " + std::to_string(border) + ", signal " +
                     std::to_string(signal_number));
        Board board(std::to_string(border));
        const std::string screen = big_screen();
        board.write_screen("HELLO1.BBS", screen);
        board.write_screen("HELLO1.RIP", "old RIP file\r\n");
        RipFileLease lease(board.tree.path("screens/HELLO1.RIP"));
        if (!lease.taken()) GTEST_SKIP() << "no lease on a file of this file system";

        const testing::ProgramRun program = board.run({"HELLO1.BBS"});
        PtyChild in_pty;
        PipeChild in_pipe;
        pid_t pid = -1;
        int output = -1;
        if (terminal) {
          in_pty = testing::start_in_pty(program);
          pid = in_pty.pid;
          output = open(ptsname(in_pty.master), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        } else {
          in_pipe = start_with_one_page_pipe(program);
          pid = in_pipe.pid;
          // A description of the pipe of the test's own, so that the program's stays blocking.
          output = open(("/proc/self/fd/" + std::to_string(in_pipe.write_end)).c_str(),
                        O_WRONLY | O_CLOEXEC);
          close(in_pipe.write_end);
        }
        ASSERT_GT(pid, 0);
        ASSERT_GE(output, 0);
        const bool at_rip_file = comes_to_sleep_in(pid, {SYS_openat, AT_FDCWD});
        fill(output);
        close(output);
        lease.give_up();
        const bool at_done_line = at_rip_file && comes_to_sleep_in(pid, {SYS_write, 1});
        const std::string rip_before_signal = board.read_screen("HELLO1.RIP");
        const bool ended = at_done_line && ends_promptly(pid, signal_number);
        if (!at_done_line) kill(pid, SIGKILL);
        testing::ChildEnd end;
        if (terminal) {
          end = testing::finish_in_pty(in_pty);
        } else {
          close(in_pipe.read_end);
          end = testing::wait_for_child(pid);
        }

        ASSERT_TRUE(at_rip_file) << "the run never waited to open the RIP file";
        ASSERT_TRUE(at_done_line) << "the run never waited to write the done line";
        EXPECT_TRUE(ended) << "the run outlived the signal by a second";
        EXPECT_EQ(end.end_signal, signal_number) << "the process ends by the signal";
        const std::string complete = testing::rip_header(border) + screen;
        if (each.closes_before_done) {
          EXPECT_EQ(rip_before_signal, complete) << "closed before the done line";
        }
        EXPECT_EQ(board.read_screen("HELLO1.RIP"), complete) << "the RIP file was finished";
      }
    }
  }
}

}  // namespace
}  // namespace quorval
