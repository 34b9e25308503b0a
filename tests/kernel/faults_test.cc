// Failures the kernel itself reports, made for real: an unprivileged user, a full device, a
// file-size limit, no free file handle, a busy program file, an I/O error, a missing terminal.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/error_codes.h"
#include "support/child_process.h"
#include "support/failed_run.h"
#include "support/program_run.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::Board;
using testing::complete_rip;
using testing::FailureCase;
using testing::kRipName;
using testing::kScreenName;

// Provokes real kernel errors and checks how the program reports them. Each case pairs an
// arranging function, which changes the board's files in the test process, with the hook it
// returns, which runs in the forked child before the program starts. Changes a process cannot take
// back, such as its user, limits, session or mounts, belong in that hook so that the test process
// keeps its own. Helpers that must outlast the arranging call, a feeder thread or a running
// program, are parked in board.held. Tests that need special rights first try the arrangement in a
// throwaway child and skip when it fails.
constexpr uid_t kNobody = 65534;
// Bounds the polling loops below, so a program that never reaches the awaited state fails its case
// instead of hanging the suite.
constexpr auto kPatience = std::chrono::seconds(10);
// The child could not be given the condition the case needs.
constexpr int kNotArranged = 126;

// The user id goes last: once setuid has given up root, the process may no longer change its
// groups. Emptying the supplementary groups matters too, since one inherited from root could still
// grant access that a case expects to be refused.
void become_nobody() {
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
    _exit(kNotArranged);
  }
}

// Sets the soft and the hard limit to the same value, and exec keeps both, so the program starts
// under the bound.
void limit(int resource, rlim_t value) {
  const rlimit bound{value, value};
  if (setrlimit(resource, &bound) != 0) _exit(kNotArranged);
}

// Leaves the child without a controlling terminal, whether or not it leads a session.
void drop_controlling_terminal() {
  // When a session leader gives up its terminal, the kernel sends SIGHUP to the foreground process
  // group, which may include this child. Ignoring the signal keeps the child alive through the
  // next call.
  signal(SIGHUP, SIG_IGN);
  // This covers a session leader, for which setsid below fails. The result is not checked, because
  // a child with no terminal on its standard input has nothing to give up here.
  ioctl(STDIN_FILENO, TIOCNOTTY);
  // This covers a child that leads no process group: its new session starts without a controlling
  // terminal, wherever standard input points.
  setsid();
  // An ignored signal stays ignored across exec, so the default is put back before the program
  // starts.
  signal(SIGHUP, SIG_DFL);
}

// Bytes for a FIFO that the program opens. While the program holds the FIFO open, and before
// it can read a byte, its limit of open files is cut to the three it started with; the next
// file it opens after closing the FIFO then finds no free handle. The child sends its process
// id before exec and closes every descriptor from 3 on.
class FifoFeeder {
 public:
  // The thread starts last, because feed() uses the FIFO's path, the bytes and the pipe as soon as
  // it runs.
  FifoFeeder(const std::string& path, std::string bytes, bool cut_limit)
      : path_(path), bytes_(std::move(bytes)), cut_limit_(cut_limit) {
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
    EXPECT_EQ(pipe2(pid_pipe_, O_CLOEXEC), 0);
    thread_ = std::thread([this] { feed(); });
  }
  // Joins before closing the pipe, since feed() may still be polling it. When no child ever
  // reports, the join returns after the poll's ten seconds.
  ~FifoFeeder() {
    thread_.join();
    close(pid_pipe_[0]);
    close(pid_pipe_[1]);
  }
  FifoFeeder(const FifoFeeder&) = delete;
  FifoFeeder& operator=(const FifoFeeder&) = delete;

  // The hook holds a copy of the descriptor number and not the feeder, so the feeder must still be
  // alive, with its pipe open, when the child is forked.
  std::function<void()> in_child() const {
    const int pid_out = pid_pipe_[1];
    return [pid_out] {
      // Exec keeps the process id, so the id sent here is later the program's own, and feed() can
      // cut that process's limit.
      const pid_t self = getpid();
      if (write(pid_out, &self, sizeof self) != sizeof self) _exit(kNotArranged);
      // Has to follow the write, as it closes the pipe as well. With only 0, 1 and 2 left open,
      // the FIFO takes handle 3, and a limit of three then leaves no number for another file.
      close_range(3, ~0U, 0);
    };
  }

 private:
  // Runs in the feeder's thread in a fixed order: learn the child's id, wait for a reader on the
  // FIFO, cut the limit, write the bytes, close.
  void feed() {
    pid_t child = 0;
    pollfd ready{pid_pipe_[0], POLLIN, 0};
    // A write as small as a process id goes into a pipe whole, so one read gets all of it or the
    // child never reported.
    if (poll(&ready, 1, 10000) != 1 || read(pid_pipe_[0], &child, sizeof child) != sizeof child) {
      ADD_FAILURE() << "no child";
      return;
    }
    // Opening without blocking succeeds once the program has opened the FIFO to read.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int fd = -1;
    while ((fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
      // ENXIO means that nobody has the FIFO open for reading yet, the one error worth another
      // try.
      if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the program did not open " << path_;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The reader has its handle but no bytes, so it cannot get past reading the FIFO. Cutting
    // earlier could refuse the FIFO itself; cutting after the write could let the program open its
    // next file first. Handles already open survive a lowered limit.
    if (cut_limit_) {
      const rlimit three{3, 3};
      EXPECT_EQ(prlimit(child, RLIMIT_NOFILE, &three, nullptr), 0);
    }
    // Clears O_NONBLOCK, which was needed only for the open. The write now waits when the pipe is
    // full, where it would otherwise return a short count.
    fcntl(fd, F_SETFL, 0);
    EXPECT_EQ(write(fd, bytes_.data(), bytes_.size()), static_cast<ssize_t>(bytes_.size()));
    // Closing the last writing end is what gives the program its end of file.
    close(fd);
  }

  std::string path_;
  std::string bytes_;
  bool cut_limit_;
  int pid_pipe_[2] = {-1, -1};
  std::thread thread_;
};

// Swaps a board file for a FIFO that delivers the given bytes. A caller that wants the file's own
// content must read it beforehand, as the file is removed here.
std::function<void()> feed_fifo(Board& board, std::string_view relative, std::string bytes,
                                bool cut_limit) {
  const std::string path = board.tree.path(relative);
  // mkfifo refuses a name that exists.
  fs::remove(path);
  auto feeder = std::make_shared<FifoFeeder>(path, std::move(bytes), cut_limit);
  // Keeps the feeder, its thread and its pipe alive after this function returns and until
  // board.held lets go of it.
  board.held.push_back(feeder);
  return feeder->in_child();
}

std::string configuration(const Board& board) { return board.tree.read("start/QUORVAL.CFG"); }

// A program file in use: a copy of sleep(1) running until the run has ended.
void run_busy_program(Board& board, const std::string& relative) {
  const std::string path = board.tree.path(relative);
  // A copy, so that the link made to it as a RIP file never points at the system's own program.
  fs::copy_file("/bin/sleep", path);
  const pid_t child = fork();
  if (child == 0) testing::exec_child({}, {}, {path, "60"}, false);
  // A shared_ptr runs its deleter even for a null pointer, so releasing board.held kills the
  // sleeper and reaps it.
  board.held.push_back(std::shared_ptr<void>(nullptr, [child](void*) {
    kill(child, SIGKILL);
    testing::wait_for_child(child);
  }));
  // Between fork and exec this link still names the test program. The copy refuses writers only
  // once it is being executed, so the loop waits until the link names the copy.
  const std::string exe = "/proc/" + std::to_string(child) + "/exe";
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::error_code error;
  while (fs::read_symlink(exe, error) != path && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void make_link(const Board& board, std::string_view relative, const std::string& target) {
  // Creating a symlink fails on a name in use, while removing a missing name is no error. The
  // target need not exist.
  fs::remove(board.tree.path(relative));
  fs::create_symlink(target, board.tree.path(relative));
}

// Makes the directory read-only for this process alone, as a write-protected medium.
void mount_read_only(const std::string& directory) {
  // The steps depend on their order. A private mount namespace, with propagation turned off from
  // the root down, keeps the mounts away from the rest of the system. The bind mount turns the
  // directory into a mount point of its own, and only a second, remounting call can make that
  // read-only, since the first bind ignores the flag.
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    _exit(kNotArranged);
  }
}

// Whether a child can be given what the hook arranges: it ends with 0 unless the hook fails.
bool child_can(const std::function<void()>& arrange) {
  // What the hook changes ends with this child, so the test process keeps its rights, limits and
  // mounts.
  const pid_t child = fork();
  if (child == 0) {
    arrange();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    _exit(0);
  }
  return testing::wait_for_child(child).exit_status == 0;
}

using Arrange = std::function<std::function<void()>(Board&)>;

// Fits a hook that needs no change to the board into the form the case tables take.
Arrange in_child(std::function<void()> hook) {
  return [hook](Board&) { return hook; };
}

const std::string kOldRip = "old RIP file\r\n";

// The case's change to the board, then a run as the unprivileged user nobody, of a copy of the
// program that user can reach wherever the build lies.
Arrange as_nobody(std::function<void(Board&)> change = {}) {
  return [change](Board& board) {
    // The change runs in the test process while it still has its own rights; only the returned
    // hook gives them up.
    if (change) change(board);
    board.share_program();
    return std::function<void()>(become_nobody);
  };
}

TEST(KernelFaults, AccessDeniedToAnUnprivilegedUser) {
  const testing::TempTree probe;
  // Tries the real thing: becoming nobody can work while a parent of the temporary directory still
  // shuts that user out.
  if (!child_can([&] {
        become_nobody();
        if (access(probe.root().c_str(), X_OK) != 0) _exit(kNotArranged);
      })) {
    GTEST_SKIP() << "needs root, to run the program as the user nobody in a temporary "
                    "directory that user can enter";
  }
  const FailureCase cases[] = {
      {"an existing read-only RIP file, as an unprivileged user",
       as_nobody([](Board& b) {
         b.tree.write(kRipName, kOldRip);
         fs::permissions(b.tree.path(kRipName),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {},
       false},
      {"a new RIP file in a directory the user may not write",
       as_nobody(),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {},
       false},
      {"a screens directory the user may not enter",
       as_nobody([](Board& b) { fs::permissions(b.tree.path("screens"), fs::perms::owner_all); }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {}},
      {"a configuration file the user may not read",
       as_nobody([](Board& b) {
         fs::permissions(b.tree.path("start/QUORVAL.CFG"), fs::perms::owner_read);
       }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {}},
      {"a screen file the user may not read",
       as_nobody(
           [](Board& b) { fs::permissions(b.tree.path(kScreenName), fs::perms::owner_read); }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {}},
      {"a home directory the user may not enter, after a complete conversion",
       as_nobody([](Board& b) {
         // Opening this directory to everyone lets nobody create the RIP file, so the failure
         // comes only from the home directory closed on the next line.
         fs::permissions(b.tree.path("screens"), fs::perms::all);
         fs::permissions(b.tree.path("home"), fs::perms::owner_all);
       }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {{std::string(kRipName), complete_rip()}},
       false},
  };
  for (const FailureCase& failure : cases) testing::expect_failure(failure);
}

TEST(KernelFaults, EachShowsItsLineAloneAndEndsWithItsCode) {
  // In the file-size cases the kernel accepts bytes up to the limit and refuses the next write, so
  // a limit of 700 leaves the first 700 bytes of the RIP file. That refusal also raises SIGXFSZ,
  // whose default action would end the program before it could exit with the expected code.
  const FailureCase cases[] = {
      {"a RIP file on a full device",
       [](Board& b) {
         // /dev/full can be opened for writing, but each write to it fails with ENOSPC.
         make_link(b, kRipName, "/dev/full");
         return std::function<void()>{};
       },
       {"HELLO1.BBS"},
       kDiskFull,
       " Error Number 61 ",
       {},
       false},
      {"a file-size limit at a block boundary",
       in_child([] { limit(RLIMIT_FSIZE, 512); }),
       {"HELLO1.BBS"},
       kDiskFull,
       " Error Number 61 ",
       {{std::string(kRipName), complete_rip().substr(0, 512)}},
       false},
      {"a file-size limit inside a block",
       in_child([] { limit(RLIMIT_FSIZE, 700); }),
       {"HELLO1.BBS"},
       kDiskFull,
       " Error Number 61 ",
       {{std::string(kRipName), complete_rip().substr(0, 700)}},
       false},
      {"a file-size limit of nothing",
       in_child([] { limit(RLIMIT_FSIZE, 0); }),
       {"HELLO1.BBS"},
       kDiskFull,
       " Error Number 61 ",
       {{std::string(kRipName), ""}},
       false},
      {"a file-size limit cutting short the replacement of a longer RIP file",
       [](Board& b) {
         // The old file is longer than the limit of 1000, so any 'o' left behind would show in the
         // comparison.
         b.tree.write(kRipName, std::string(5000, 'o'));
         return std::function<void()>([] { limit(RLIMIT_FSIZE, 1000); });
       },
       {"HELLO1.BBS"},
       kDiskFull,
       " Error Number 61 ",
       {{std::string(kRipName), complete_rip().substr(0, 1000)}},
       false},
      {"no free file handle for the screen file",
       [](Board& b) { return feed_fifo(b, "start/QUORVAL.CFG", configuration(b), true); },
       {"HELLO1.BBS"},
       kFileNotFound,
       " File Not Found",
       {}},
      {"no free file handle for the RIP file",
       [](Board& b) { return feed_fifo(b, kScreenName, b.tree.read(kScreenName), true); },
       {"HELLO1.BBS"},
       kTooManyFiles,
       " Error Number 67 ",
       {},
       false},
      {"a RIP file that is a program being run",
       [](Board& b) {
         run_busy_program(b, "busy");
         make_link(b, kRipName, b.tree.path("busy"));
         return std::function<void()>{};
       },
       {"HELLO1.BBS"},
       kLockedOrWriteProtected,
       " Error Number 70 ",
       {},
       false},
      {"a read error on a file: a screen file that is the process's own memory",
       [](Board& b) {
         // Opening succeeds, but a read at offset 0 asks for address 0, where nothing is mapped,
         // and fails with EIO. The path resolves to whichever process opens it, here the program.
         make_link(b, "screens/MEM.BBS", "/proc/self/mem");
         return std::function<void()>{};
       },
       {"MEM.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {}},
      {"a write error on a file: a RIP file that is the process's own memory",
       [](Board& b) {
         make_link(b, kRipName, "/proc/self/mem");
         return std::function<void()>{};
       },
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {},
       false},
      {"a screen file that is a terminal the process does not have",
       [](Board& b) {
         // Without a controlling terminal, opening /dev/tty fails with ENXIO.
         make_link(b, "screens/TTY.BBS", "/dev/tty");
         return std::function<void()>(drop_controlling_terminal);
       },
       {"TTY.BBS"},
       kDeviceUnavailable,
       " Device Unavailable",
       {}},
      {"a RIP file that is a terminal the process does not have",
       [](Board& b) {
         make_link(b, kRipName, "/dev/tty");
         return std::function<void()>(drop_controlling_terminal);
       },
       {"HELLO1.BBS"},
       kDeviceUnavailable,
       " Device Unavailable",
       {},
       false},
      {"a RIP file linked into a missing directory",
       [](Board& b) {
         make_link(b, kRipName, b.tree.path("gone/HELLO1.RIP"));
         return std::function<void()>{};
       },
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       false},
  };
  for (const FailureCase& failure : cases) testing::expect_failure(failure);
}

TEST(KernelFaults, WriteProtectedMedium) {
  const testing::TempTree probe;
  if (!child_can([&] { mount_read_only(probe.root()); })) {
    GTEST_SKIP() << "no private mount namespace to make a read-only medium (needs root)";
  }
  const auto read_only_screens = [](Board& b) {
    // The path is captured by value in the test process; the mount itself happens later, in the
    // child.
    return std::function<void()>([screens = b.tree.path("screens")] { mount_read_only(screens); });
  };
  const FailureCase cases[] = {
      {"a new RIP file on a read-only medium",
       read_only_screens,
       {"HELLO1.BBS"},
       kLockedOrWriteProtected,
       " Error Number 70 ",
       {},
       false},
      {"an existing RIP file on a read-only medium",
       [read_only_screens](Board& b) {
         // Written before the child exists, so the directory is still writable.
         b.tree.write(kRipName, kOldRip);
         return read_only_screens(b);
       },
       {"HELLO1.BBS"},
       kLockedOrWriteProtected,
       " Error Number 70 ",
       {},
       false},
  };
  for (const FailureCase& failure : cases) testing::expect_failure(failure);
}

// A character device that refuses a read for a reason of its own: the FUSE device, read before
// any file system is attached to it.
TEST(KernelFaults, CharacterDeviceReadFailure) {
  const int fd = open("/dev/fuse", O_RDONLY | O_CLOEXEC);
  char byte;
  // The order keeps errno meaningful: it is looked at only after a read that failed.
  const bool refuses_read = fd >= 0 && read(fd, &byte, 1) < 0 && errno == EPERM;
  if (fd >= 0) close(fd);
  if (!refuses_read) {
    GTEST_SKIP() << "no FUSE device that this user may open and that refuses a read";
  }
  testing::expect_failure({"a screen file that is a device failing to read",
                           [](Board& b) {
                             make_link(b, "screens/FUSE.BBS", "/dev/fuse");
                             return std::function<void()>{};
                           },
                           {"FUSE.BBS"},
                           kDeviceIoError,
                           " Error Number 57 ",
                           {}});
}

// Without the cut of the limit, the same FIFOs convert: the handle was what the runs above
// lacked.
TEST(KernelFaults, FifoFedRunsConvertWithTheirHandles) {
  for (const std::string_view fifo : {std::string_view("start/QUORVAL.CFG"), kScreenName}) {
    Board board;
    testing::write_long_screen(board);
    // Read before feed_fifo removes the file.
    const std::string bytes = board.tree.read(fifo);
    const std::function<void()> hook = feed_fifo(board, fifo, bytes, false);
    const testing::ProgramResult result = testing::run_quorval(board.run({"HELLO1.BBS"}, hook));
    // Joins the feeder's thread, so its own failures are reported before this round's checks.
    board.held.clear();
    EXPECT_EQ(result.exit_status, 0) << fifo;
    EXPECT_EQ(board.tree.read(kRipName), complete_rip()) << fifo;
  }
}

}  // namespace
}  // namespace quorval
