/*
 * Holds the steps in the life of a forked child, for callers to combine. The child calls
 * exec_child; the parent drains a descriptor with read_until_closed and then collects the ending
 * with wait_for_child. Draining comes first because a child blocked on a full pipe would not exit.
 */
#include "support/child_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace quorval::testing {

namespace {

// Long enough for a slow machine, short enough that a hung program fails the test.
constexpr int kReadTimeoutMilliseconds = 20000;

}  // namespace

void exec_child(const std::string& directory, const std::function<void()>& hook,
                std::vector<std::string> argv, bool search_path) {
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
  if (hook) hook();
  std::vector<char*> pointers;
  // The pointers refer into argv, a by-value copy that lives until the exec.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  if (search_path) {
    execvp(pointers[0], pointers.data());
  } else {
    execv(pointers[0], pointers.data());
  }
  // Reached when exec failed; _exit skips the exit handlers and stream buffers copied from the
  // parent.
  _exit(127);
}

std::string read_until_closed(int fd, pid_t child) {
  std::string output;
  char buffer[4096];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // The limit starts again with each poll, so it bounds a silence and not the whole run.
    const int polled = poll(&ready, 1, kReadTimeoutMilliseconds);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      ADD_FAILURE() << "the output was not closed in time";
      if (child > 0) kill(child, SIGKILL);
      break;
    }
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      output.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return output;
}

ChildEnd wait_for_child(pid_t child) {
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  ChildEnd end;
  end.peak_kib = usage.ru_maxrss;
  // 1.5 s of user and 0.25 s of system time give 1.75.
  for (const timeval& time : {usage.ru_utime, usage.ru_stime}) {
    end.cpu_seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  }
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.end_signal = WTERMSIG(status);
  return end;
}

}  // namespace quorval::testing
