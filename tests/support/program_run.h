// The real program, or any other command, run as a child process with its output captured.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace quorval::testing {

struct ProgramRun {
  std::string directory;               // the start directory
  std::vector<std::string> arguments;  // after the program name
  std::function<void()> in_child;      // runs in the child before exec: limits, user, signals
  std::string program = QUORVAL_BINARY;
};

struct ProgramResult : ChildEnd {
  std::string output;  // everything written to standard output (and error, for commands)
  std::string errors;  // everything the program wrote to standard error
};

// In a forked child: enters the run's directory, runs its hook and becomes the program.
[[noreturn]] void exec_program(const ProgramRun& run);

// Standard output and standard error are two pipes (so the program sees them redirected);
// standard input is /dev/null. LANG is C.UTF-8 (LC_ALL and LC_CTYPE unset) before run.in_child
// runs.
ProgramResult run_quorval(const ProgramRun& run);

// Runs argv[0], looked up on PATH, in the directory (the current one when empty), standard
// output and standard error together into the result; standard input is /dev/null.
ProgramResult run_command(const std::vector<std::string>& argv, const std::string& directory = {});

}  // namespace quorval::testing
