// The trap entered with the RIP file still open, so that end_run has a file to close after it.
// The program never gets there by itself (a failed write closes the file before it raises), so
// the trap is called here directly, in a child process since it ends the process; the failure
// at the close is real: the RIP file is /dev/full.
#include "run/error_trap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "run/run_program.h"
#include "support/pty_screen.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::PtyTerminal;
using testing::Screen;
using testing::TempTree;

constexpr std::string_view kBuffered = "!|1K0000";  // stays in the block buffer until the close

// Forks a child that opens the RIP file, writes to it and enters the trap with the code.
pid_t start_trap(int input_fd, int output_fd, ErrorCode code, const std::string& rip_name) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  dup2(input_fd, STDIN_FILENO);
  dup2(output_fd, STDOUT_FILENO);
  auto run = std::make_unique<Run>();
  open_console(run->console, STDOUT_FILENO);
  try {
    run->rip_file.create(rip_name, run->store);
    run->rip_file.write(kBuffered);
  } catch (const Failure&) {
    _exit(125);
  }
  error_trap(*run, code);
}

int wait_status(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_all(int fd) {
  std::string bytes;
  char buffer[1024];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return bytes;
    }
  }
}

TEST(ErrorTrap, FileStillOpenIsWrittenOutAndAFailingCloseIsReportedNotTrapped) {
  struct Case {
    const char* what;
    bool rip_on_full_device;
    std::string output;
    std::string rip_content;
  };
  const Case cases[] = {
      {"close succeeds", false, " Path Not Found\r\n", std::string(kBuffered)},
      {"close fails", true, " Path Not Found\r\n Error Number 61 \r\n", ""},
  };
  for (const Case& c : cases) {
    TempTree tree;
    const std::string rip_name = c.rip_on_full_device ? "/dev/full" : tree.path("OPEN.RIP");
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t child = start_trap(null_fd, pipe_fds[1], kPathNotFound, rip_name);
    close(pipe_fds[1]);
    close(null_fd);
    EXPECT_EQ(read_all(pipe_fds[0]), c.output) << c.what;
    close(pipe_fds[0]);
    // The status is the first failure's code, also when a second one followed it.
    EXPECT_EQ(wait_status(child), kPathNotFound) << c.what;
    if (!c.rip_on_full_device) {
      EXPECT_EQ(tree.read("OPEN.RIP"), c.rip_content);
    }
  }
}

// The keyboard: a pseudo-terminal of its own, so that the test can watch its mode and type.
struct Keyboard {
  int master = -1;
  int slave = -1;
  Keyboard() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~Keyboard() {
    close(master);
    close(slave);
  }
  bool raw() const {
    termios mode;
    return tcgetattr(slave, &mode) == 0 && (mode.c_lflag & (ICANON | ECHO)) == 0;
  }
  void type(char key) const { ASSERT_EQ(write(master, &key, 1), 1); }
  // Typed bytes reach the line discipline a little later; a whole line shows when it has.
  bool line_waiting() const {
    pollfd slave_poll{slave, POLLIN, 0};
    return poll(&slave_poll, 1, 2000) == 1;
  }
};

bool running(pid_t child) { return waitpid(child, nullptr, WNOHANG) == 0; }

Screen expected_screen(std::initializer_list<std::string_view> rows) {
  Screen screen = testing::blank_screen(7, 0);
  int row = 1;
  for (std::string_view text : rows) testing::paint(screen, row++, 1, text, 7, 0);
  screen.cursor_row = row;
  screen.cursor_column = 1;
  return screen;
}

TEST(ErrorTrap, SecondFailureAtTheTerminalWaitsForOneKeyAndRestoresTheTerminal) {
  Keyboard keyboard;
  termios before;
  ASSERT_EQ(tcgetattr(keyboard.slave, &before), 0);
  // Typed before the report: it must not end the wait.
  keyboard.type('a');
  keyboard.type('\n');
  ASSERT_TRUE(keyboard.line_waiting());
  PtyTerminal terminal;
  const pid_t child = start_trap(keyboard.slave, terminal.slave(), kDiskNotReady, "/dev/full");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!keyboard.raw() && running(child) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(keyboard.raw()) << "no wait for a key";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(running(child)) << "the key typed before the report ended the wait";
  keyboard.type('q');
  EXPECT_EQ(wait_status(child), kDiskNotReady);

  termios after;
  ASSERT_EQ(tcgetattr(keyboard.slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  const Screen screen = terminal.finish();
  EXPECT_TRUE(testing::same_screen(
      expected_screen({" Disk Not Ready", " Error Number 61 ", "Hit any key to return to system"}),
      screen));
}

TEST(ErrorTrap, SecondFailureWithInputNotATerminalDoesNotWait) {
  PtyTerminal terminal;
  const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = start_trap(null_fd, terminal.slave(), kDiskNotReady, "/dev/full");
  close(null_fd);
  EXPECT_EQ(wait_status(child), kDiskNotReady);
  const Screen screen = terminal.finish();
  EXPECT_TRUE(
      testing::same_screen(expected_screen({" Disk Not Ready", " Error Number 61 "}), screen));
}

}  // namespace
}  // namespace quorval
