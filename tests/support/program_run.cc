#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace quorval::testing {

namespace {

struct Child {
  std::vector<std::string> argv;
  std::string directory;
  bool with_standard_error = false;  // also captured, and argv[0] looked up on PATH
  std::function<void()> in_child;
};

ProgramResult run_child(Child child_run) {
  ProgramResult result;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    if (child_run.with_standard_error) dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    if (null_fd != STDIN_FILENO) close(null_fd);
    if (!child_run.directory.empty() && chdir(child_run.directory.c_str()) != 0) _exit(127);
    if (child_run.in_child) child_run.in_child();
    std::vector<char*> pointers;
    for (std::string& a : child_run.argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    if (child_run.with_standard_error) {
      execvp(pointers[0], pointers.data());
    } else {
      execv(pointers[0], pointers.data());
    }
    _exit(127);
  }
  close(pipe_fds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peak_kib = usage.ru_maxrss;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.end_signal = WTERMSIG(status);
  return result;
}

}  // namespace

ProgramResult run_quorval(const ProgramRun& run) {
  Child child{{QUORVAL_BINARY}, run.directory, false, run.in_child};
  child.argv.insert(child.argv.end(), run.arguments.begin(), run.arguments.end());
  return run_child(std::move(child));
}

ProgramResult run_command(const std::vector<std::string>& argv, const std::string& directory) {
  return run_child({argv, directory, true, {}});
}

}  // namespace quorval::testing
