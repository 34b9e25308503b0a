// The real program, or any other command, run as a child process with its output captured.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorval::testing {

struct ProgramRun {
  std::string directory;               // the start directory
  std::vector<std::string> arguments;  // after the program name
  std::function<void()> in_child;      // runs in the child before exec: limits, user, signals
};

struct ProgramResult {
  int exit_status = -1;     // -1 when ended by a signal
  int end_signal = 0;
  std::string output;       // everything written to standard output (and error, for commands)
  long peak_kib = 0;        // the child's peak resident set, as wait4 reports it
};

// Standard output is a pipe (so the program sees it redirected); standard input is /dev/null.
ProgramResult run_quorval(const ProgramRun& run);

// Runs argv[0], looked up on PATH, in the directory (the current one when empty), standard
// output and standard error together into the result; standard input is /dev/null.
ProgramResult run_command(const std::vector<std::string>& argv, const std::string& directory = {});

}  // namespace quorval::testing
