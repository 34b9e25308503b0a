#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/whole_files.h"

namespace quorval {

namespace {

constexpr std::size_t kLargestRead = std::size_t{1} << 20;
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file being written, for the handler of a termination signal to remove.
char g_temporary[PATH_MAX];
volatile sig_atomic_t g_temporary_set = 0;

extern "C" void on_termination(int signal_number) {
  if (g_temporary_set != 0) ::unlink(g_temporary);
  ::signal(signal_number, SIG_DFL);
  // Delivered, with its default action, as soon as this handler returns.
  ::raise(signal_number);
}

// Once: a file-size limit makes the write fail with EFBIG, and the termination signals remove
// the temporary file before they end the run. A signal the caller has the run ignore (nohup)
// stays ignored.
void prepare_signals() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = on_termination;
  sigemptyset(&action.sa_mask);
  for (const int s : kTerminationSignals) sigaddset(&action.sa_mask, s);
  for (const int s : kTerminationSignals) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      ::sigaction(s, &action, nullptr);
    }
  }
}

// While it lives, the termination signals wait, so that the temporary file and the record
// the handler removes it by change together.
class TerminationHeld {
 public:
  TerminationHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kTerminationSignals) sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~TerminationHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;

 private:
  sigset_t previous_;
};

ReadEnd failed(std::string& reason, int error) {
  reason = std::strerror(error);
  return ReadEnd::kFailed;
}

ReadEnd read_all(int fd, std::size_t limit, FileBytes& bytes, std::string& reason) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return failed(reason, errno);
  if (S_ISDIR(status.st_mode)) return failed(reason, EISDIR);
  if (S_ISREG(status.st_mode)) {
    if (static_cast<std::size_t>(status.st_size) > limit) return ReadEnd::kTooLarge;
    bytes.room(static_cast<std::size_t>(status.st_size) + 1);
  }
  for (;;) {
    const std::size_t held = bytes.view().size();
    if (held > limit) return ReadEnd::kTooLarge;
    const std::span<char> room = bytes.room(1);
    const std::size_t wanted = std::min({room.size(), kLargestRead, limit + 1 - held});
    const ssize_t got = ::read(fd, room.data(), wanted);
    if (got > 0) {
      bytes.took(static_cast<std::size_t>(got));
    } else if (got == 0) {
      return ReadEnd::kWhole;
    } else if (errno != EINTR) {
      return failed(reason, errno);
    }
  }
}

bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool fail_on(WriteFailure& failure, std::string path, int error) {
  failure.path = std::move(path);
  failure.reason = std::strerror(error);
  return false;
}

// Writes the whole file into the open descriptor and closes it, whatever happens; the error
// is the system's.
bool write_into(int fd, const FileWriter& write, int& error) {
  error = 0;
  bool written;
  try {
    written = write([fd, &error](std::string_view bytes) { return write_all(fd, bytes, error); });
  } catch (...) {
    ::close(fd);
    throw;
  }
  const bool closed = ::close(fd) == 0;
  if (written && !closed) error = errno;
  return written && closed;
}

bool is_device_or_fifo(const struct stat& status) {
  return S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISFIFO(status.st_mode) ||
         S_ISSOCK(status.st_mode);
}

// The errors of making a file that lie in the folder rather than in the name the user gave.
bool folder_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool write_through_temporary(const std::string& name, const FileWriter& write,
                             WriteFailure& failure) {
  const std::size_t base = file_name_start(name);
  const std::size_t slash = base == 0 ? std::string::npos : base - 1;
  std::string temporary = temporary_pattern(std::string_view(name).substr(0, base),
                                            std::string_view(name).substr(base));
  if (temporary.size() >= sizeof g_temporary) return fail_on(failure, name, ENAMETOOLONG);
  int fd;
  {
    const TerminationHeld held;
    fd = ::mkstemp(temporary.data());
    if (fd >= 0) {
      std::memcpy(g_temporary, temporary.c_str(), temporary.size() + 1);
      g_temporary_set = 1;
    }
  }
  if (fd < 0) {
    const int error = errno;
    if (!folder_refused(error)) return fail_on(failure, name, error);
    return fail_on(failure,
                   slash == std::string::npos ? "."
                   : slash == 0               ? "/"
                                              : name.substr(0, slash),
                   error);
  }
  // mkstemp makes the file for its owner alone; the picture gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  int error = 0;
  bool written;
  try {
    written = write_into(fd, write, error);
  } catch (...) {
    const TerminationHeld held;
    ::unlink(temporary.c_str());
    g_temporary_set = 0;
    throw;
  }
  const TerminationHeld held;
  const bool replaced = written && ::rename(temporary.c_str(), name.c_str()) == 0;
  if (written && !replaced) error = errno;
  if (!replaced) ::unlink(temporary.c_str());
  g_temporary_set = 0;
  return replaced || fail_on(failure, name, error);
}

}  // namespace

ReadEnd read_whole_file(const std::string& name, std::size_t limit, FileBytes& bytes,
                        std::string& reason) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed(reason, errno);
  const ReadEnd end = read_all(fd, limit, bytes, reason);
  ::close(fd);
  return end;
}

bool read_file_start(const std::string& name, std::size_t limit, std::string& bytes,
                     std::string& reason) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat status {};
  int error = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (error == 0 && S_ISDIR(status.st_mode)) error = EISDIR;
  if (error == 0 && !S_ISREG(status.st_mode)) {
    ::close(fd);
    reason = "not a regular file";
    return false;
  }
  // A regular file's reads never wait; the flag is cleared all the same, as a plain open has it.
  if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  std::size_t held = 0;
  if (error == 0) {
    // Room for what the file holds now, grown should it hold more by the time it is read.
    bytes.resize(std::min(limit, static_cast<std::size_t>(status.st_size) + 1));
    while (held < limit) {
      if (held == bytes.size()) bytes.resize(std::min(limit, held * 2));
      const ssize_t got = ::read(fd, bytes.data() + held, bytes.size() - held);
      if (got == 0) break;
      if (got > 0) {
        held += static_cast<std::size_t>(got);
      } else if (errno != EINTR) {
        error = errno;
        break;
      }
    }
  }
  ::close(fd);
  bytes.resize(held);
  if (error == 0) return true;
  reason = std::strerror(error);
  return false;
}

ReadEnd read_standard_input(std::size_t limit, FileBytes& bytes, std::string& reason) {
  return read_all(STDIN_FILENO, limit, bytes, reason);
}

bool write_whole_file(const std::string& name, const FileWriter& write, WriteFailure& failure) {
  prepare_signals();
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) {
    // A folder as the target would fail only at the rename, and the folder it is in may well
    // be one this user cannot write: the target is what to blame.
    if (S_ISDIR(status.st_mode)) return fail_on(failure, name, EISDIR);
    if (is_device_or_fifo(status)) {
      const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return fail_on(failure, name, errno);
      int error = 0;
      return write_into(fd, write, error) || fail_on(failure, name, error);
    }
  }
  return write_through_temporary(name, write, failure);
}

bool write_standard_output(const FileWriter& write, WriteFailure& failure) {
  prepare_signals();
  int error = 0;
  const bool written =
      write([&error](std::string_view bytes) { return write_all(STDOUT_FILENO, bytes, error); });
  return written || fail_on(failure, "(standard output)", error);
}

std::size_t file_name_start(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace quorval
