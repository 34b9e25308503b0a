/*
 * Forks a child, joins its standard streams to pipes and /dev/null, reads the pipes to their end
 * and only then waits for it. run_quorval and run_command share these steps in run_child and
 * differ in what the child becomes and where its errors go.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace quorval::testing {

namespace {

// The child becomes what `become` starts; a command writes its errors into the output, the
// program into a pipe of their own.
ProgramResult run_child(const std::function<void()>& become, bool is_command) {
  ProgramResult result;
  int pipe_fds[2];
  int error_fds[2];
  if (pipe(pipe_fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  if (pipe(error_fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return result;
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    for (const int fd : {pipe_fds[0], pipe_fds[1], error_fds[0], error_fds[1]}) close(fd);
    return result;
  }
  if (child == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    // A command's errors share the output pipe. Nothing writes to the second pipe then, and errors
    // stays empty.
    dup2(is_command ? pipe_fds[1] : error_fds[1], STDERR_FILENO);
    for (const int fd : {pipe_fds[0], pipe_fds[1], error_fds[0], error_fds[1]}) close(fd);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    if (null_fd != STDIN_FILENO) close(null_fd);
    // Must not return, or the child would go on into the parent's code below; both callers end in
    // exec_child.
    become();
  }
  // While the parent holds a write end, its reads would never reach end of file.
  close(pipe_fds[1]);
  close(error_fds[1]);
  // The program writes no more to standard error than a pipe holds.
  result.output = read_until_closed(pipe_fds[0], child);
  result.errors = read_until_closed(error_fds[0], child);
  close(pipe_fds[0]);
  close(error_fds[0]);
  // Fills only the ChildEnd part and leaves the captured text alone.
  static_cast<ChildEnd&>(result) = wait_for_child(child);
  return result;
}

}  // namespace

void exec_program(const ProgramRun& run) {
  std::vector<std::string> argv{run.program};
  argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
  exec_child(run.directory, run.in_child, std::move(argv), false);
}

ProgramResult run_quorval(const ProgramRun& run) {
  return run_child(
      [&] {
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        exec_program(run);
      },
      false);
}

ProgramResult run_command(const std::vector<std::string>& argv, const std::string& directory) {
  return run_child([&] { exec_child(directory, {}, argv, true); }, true);
}

}  // namespace quorval::testing
