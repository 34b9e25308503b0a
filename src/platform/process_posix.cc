#include "platform/process_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quorval {

namespace {

static_assert(descriptor_of(StandardStream::kInput) == STDIN_FILENO &&
                  descriptor_of(StandardStream::kOutput) == STDOUT_FILENO &&
                  descriptor_of(StandardStream::kError) == STDERR_FILENO,
              "the streams are numbered as their descriptors");

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// How long the terminal gets to take the bytes that restore it when a signal ends the run: a
// terminal that takes no output (stopped by Ctrl-S, or not read at all) must not keep the
// process from ending.
constexpr suseconds_t kRestoreBound = 100 * 1000;

// The handler may only touch what is async-signal-safe: fixed buffers and system calls.
char g_restore_bytes[256];
volatile sig_atomic_t g_restore_size = 0;
int g_terminal_fd = -1;
termios g_terminal_settings;
volatile sig_atomic_t g_terminal_settings_set = 0;
// Where the restore bytes go: standard output, or the terminal kept aside once standard output
// has been silenced.
volatile sig_atomic_t g_output_fd = STDOUT_FILENO;
volatile sig_atomic_t g_deferring = 0;
volatile sig_atomic_t g_deferred_signal = 0;
volatile sig_atomic_t g_bound_passed = 0;

sigset_t termination_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kTerminationSignals) sigaddset(&set, s);
  return set;
}

void on_bound_passed(int) { g_bound_passed = 1; }

// Puts the terminal back as far as it goes without waiting past the bound: the timer repeats,
// so a write that began just after it fired is cut short by the next one.
void restore_terminal_within_bound() {
  struct sigaction action {};
  action.sa_handler = on_bound_passed;  // no SA_RESTART: the timer ends the write
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  sigset_t alarm_set;
  sigemptyset(&alarm_set);
  sigaddset(&alarm_set, SIGALRM);
  ::sigprocmask(SIG_UNBLOCK, &alarm_set, nullptr);
  g_bound_passed = 0;
  const itimerval bound{{0, kRestoreBound}, {0, kRestoreBound}};
  ::setitimer(ITIMER_REAL, &bound, nullptr);
  const char* bytes = g_restore_bytes;
  auto left = static_cast<size_t>(g_restore_size);
  while (left > 0 && g_bound_passed == 0) {
    const ssize_t put = ::write(g_output_fd, bytes, left);
    if (put <= 0) break;
    bytes += put;
    left -= static_cast<size_t>(put);
  }
  if (g_terminal_settings_set != 0) ::tcsetattr(g_terminal_fd, TCSANOW, &g_terminal_settings);
  const itimerval off{};
  ::setitimer(ITIMER_REAL, &off, nullptr);
}

[[noreturn]] void end_by_signal(int signal_number) {
  const sigset_t set = termination_set();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  restore_terminal_within_bound();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
  ::_exit(128 + signal_number);  // only if the signal could not end the process
}

// Standard output becomes the null device, so that nothing written there waits any longer; the
// descriptor it was is kept for the restore bytes.
void silence_output() {
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) return;
  const int kept = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (kept >= 0) {
    g_output_fd = kept;
    ::dup2(null_fd, STDOUT_FILENO);
  }
  ::close(null_fd);
}

void on_termination_signal(int signal_number) {
  if (g_deferring == 0) end_by_signal(signal_number);
  if (g_deferred_signal != 0) return;
  g_deferred_signal = signal_number;
  const int saved_errno = errno;
  silence_output();
  errno = saved_errno;
}

}  // namespace

void prepare_process() {
  // A standard descriptor the caller left closed would be handed to the next file opened, and
  // the console would then write into the RIP file.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", O_RDWR);
  }
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = on_termination_signal;
  // One signal at a time; and no SA_RESTART, so that a signal ends the wait it interrupts.
  action.sa_mask = termination_set();
  for (int s : kTerminationSignals) ::sigaction(s, &action, nullptr);
}

int write_all(StandardStream stream, std::string_view bytes) {
  const int fd = descriptor_of(stream);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      // What is left would only be dropped: a signal is ending the run.
      if (g_deferred_signal != 0) return 0;
      continue;
    }
    if (written < 0) return errno;
    // A write that takes nothing has no reason to give: the medium is full.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

void write_ignoring_failure(StandardStream stream, std::string_view bytes) {
  write_all(stream, bytes);
}

TerminationDeferred::TerminationDeferred() { g_deferring = 1; }

TerminationDeferred::~TerminationDeferred() {
  g_deferring = 0;
  if (g_deferred_signal != 0) end_by_signal(g_deferred_signal);
}

void set_termination_restore(std::string_view bytes) {
  g_restore_size = 0;
  const std::size_t size = std::min(bytes.size(), sizeof g_restore_bytes);
  std::copy_n(bytes.begin(), size, g_restore_bytes);
  g_restore_size = static_cast<sig_atomic_t>(size);
}

void set_termination_terminal_settings(int fd, const termios& settings) {
  g_terminal_settings_set = 0;
  g_terminal_fd = fd;
  g_terminal_settings = settings;
  g_terminal_settings_set = 1;
}

void clear_termination_terminal_settings() { g_terminal_settings_set = 0; }

}  // namespace quorval
