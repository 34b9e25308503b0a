// The trap entered with the RIP file still open, so that end_run has a file to close after it.
// The program never gets there by itself (a failed write closes the file before it raises), so
// the trap is called here directly; the failure at the close is real: the RIP file is
// /dev/full. Standard input and output are pointed at a pipe, a keyboard or a terminal while
// the trap runs.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "run/error_trap.h"
#include "support/pty_screen.h"
#include "support/standard_streams.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::CapturedOutput;
using testing::Keyboard;
using testing::kStandardInput;
using testing::kStandardOutput;
using testing::PtyTerminal;
using testing::Screen;
using testing::StreamRedirect;
using testing::TempTree;

constexpr std::string_view kBuffered = "!|1K0000";  // stays in the block buffer until the close

// Opens the console and the RIP file, writes to it and enters the trap with the code; returns
// the trap's status, or -1 when the RIP file could not be made ready.
int enter_trap(ErrorCode code, const std::string& rip_name) {
  Run run;
  open_console(run.console);
  try {
    run.rip_file.create(rip_name, run.store);
    run.rip_file.write(kBuffered);
  } catch (const Failure&) {
    return -1;
  }
  return error_trap(run, {code, "HOME", "cannot change into", "No such file or directory"});
}

TEST(ErrorTrap, FileStillOpenIsWrittenOutAndAFailingCloseIsReportedNotTrapped) {
  struct Case {
    const char* what;
    bool rip_on_full_device;
    std::string output;
    std::string errors;
  };
  const std::string first =
      "quorval: HOME: cannot change into: No such file or directory (error 76)\n";
  const Case cases[] = {
      {"close succeeds", false, " Path Not Found\n", first},
      {"close fails", true, " Path Not Found\n Error Number 61 \n",
       first + "quorval: /dev/full: cannot write: No space left on device (error 61)\n"},
  };
  for (const Case& c : cases) {
    TempTree tree;
    const std::string rip_name = c.rip_on_full_device ? "/dev/full" : tree.path("OPEN.RIP");
    int status = 0;
    std::string output;
    std::string errors;
    {
      const StreamRedirect input(kStandardInput, "/dev/null");
      CapturedOutput captured;
      CapturedOutput captured_errors(testing::kStandardError);
      status = enter_trap(kPathNotFound, rip_name);
      output = captured.finish();
      errors = captured_errors.finish();
    }
    EXPECT_EQ(output, c.output) << c.what;
    EXPECT_EQ(errors, c.errors) << c.what;
    // The status is the first failure's code, also when a second one followed it.
    EXPECT_EQ(status, kPathNotFound) << c.what;
    if (!c.rip_on_full_device) {
      EXPECT_EQ(tree.read("OPEN.RIP"), kBuffered);
    }
  }
}

// The console's lines, then the diagnostics of both failures below them: standard output and
// standard error are one terminal.
Screen expected_screen(std::initializer_list<std::string_view> rows) {
  Screen screen = testing::blank_screen(7, 0);
  int row = 1;
  for (std::string_view text : rows) testing::paint(screen, row++, 1, text, 7, 0);
  testing::paint_plain_lines(
      screen, row,
      {"quorval: HOME: cannot change into: No such file or directory (error 71)",
       "quorval: /dev/full: cannot write: No space left on device (error 61)"});
  return screen;
}

bool running(const std::future<int>& trap) {
  return trap.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

TEST(ErrorTrap, SecondFailureAtTheTerminalWaitsForOneKeyAndRestoresTheTerminal) {
  Keyboard keyboard;
  const std::string before = keyboard.mode();
  // Typed before the report: it must not end the wait.
  keyboard.type('a');
  keyboard.type('\n');
  ASSERT_TRUE(keyboard.line_waiting());
  PtyTerminal terminal;
  bool waited = false;
  bool early_key_ended_wait = false;
  int status = 0;
  {
    const StreamRedirect input(kStandardInput, keyboard.slave());
    const StreamRedirect output(kStandardOutput, terminal.slave());
    const StreamRedirect errors(testing::kStandardError, terminal.slave());
    std::future<int> trap = std::async(std::launch::async, enter_trap, kDiskNotReady, "/dev/full");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!keyboard.raw() && running(trap) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    waited = keyboard.raw();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    early_key_ended_wait = !running(trap);
    keyboard.type('q');
    if (!waited) keyboard.type('\n');  // the wait's absence must not hang the test
    status = trap.get();
  }
  ASSERT_TRUE(waited) << "no wait for a key";
  EXPECT_FALSE(early_key_ended_wait) << "the key typed before the report ended the wait";
  EXPECT_EQ(status, kDiskNotReady);
  EXPECT_EQ(keyboard.mode(), before);
  // The diagnostics wait for the key, then follow as plain lines.
  EXPECT_TRUE(testing::same_screen(
      expected_screen({" Disk Not Ready", " Error Number 61 ", "Hit any key to return to system"}),
      terminal.finish()));
}

TEST(ErrorTrap, SecondFailureWithInputNotATerminalDoesNotWait) {
  PtyTerminal terminal;
  int status = 0;
  {
    const StreamRedirect input(kStandardInput, "/dev/null");
    const StreamRedirect output(kStandardOutput, terminal.slave());
    const StreamRedirect errors(testing::kStandardError, terminal.slave());
    status = enter_trap(kDiskNotReady, "/dev/full");
  }
  EXPECT_EQ(status, kDiskNotReady);
  EXPECT_TRUE(testing::same_screen(expected_screen({" Disk Not Ready", " Error Number 61 "}),
                                   terminal.finish()));
}

}  // namespace
}  // namespace quorval
