#include "platform/process_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorval {

namespace {

static_assert(descriptor_of(StandardStream::kInput) == STDIN_FILENO &&
                  descriptor_of(StandardStream::kOutput) == STDOUT_FILENO &&
                  descriptor_of(StandardStream::kError) == STDERR_FILENO,
              "the streams are numbered as their descriptors");

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler may only touch what is async-signal-safe: a fixed buffer and write(2).
char g_restore_bytes[256];
volatile sig_atomic_t g_restore_size = 0;
int g_terminal_fd = -1;
termios g_terminal_settings;
volatile sig_atomic_t g_terminal_settings_set = 0;

void on_termination_signal(int signal_number) {
  const sig_atomic_t size = g_restore_size;
  if (size > 0) {
    const ssize_t ignored = ::write(STDOUT_FILENO, g_restore_bytes, static_cast<size_t>(size));
    (void)ignored;
  }
  if (g_terminal_settings_set != 0) ::tcsetattr(g_terminal_fd, TCSANOW, &g_terminal_settings);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

sigset_t termination_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kTerminationSignals) sigaddset(&set, s);
  return set;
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
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_termination_signal;
  sigemptyset(&action.sa_mask);
  for (int s : kTerminationSignals) ::sigaction(s, &action, nullptr);
}

void write_ignoring_failure(StandardStream stream, std::string_view bytes) {
  const int fd = descriptor_of(stream);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

TerminationSignalsHeld::TerminationSignalsHeld() {
  const sigset_t set = termination_set();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignalsHeld::~TerminationSignalsHeld() {
  const sigset_t set = termination_set();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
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
