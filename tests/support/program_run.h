// The real program run as a child process, its standard output captured.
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
  std::string output;       // everything written to standard output
};

// Standard output is a pipe (so the program sees it redirected); standard input is /dev/null.
ProgramResult run_quorval(const ProgramRun& run);

}  // namespace quorval::testing
