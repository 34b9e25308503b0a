// Any command run as a child process: the packaging tools, the manual page formatters, an
// installed copy of the program.
#pragma once

#include <string>
#include <vector>

namespace quorval::testing {

struct CommandResult {
  int exit_status = -1;  // -1 when it did not end normally
  std::string output;    // standard output and standard error together
};

// Runs argv[0], looked up on PATH, in the directory (the current one when empty); standard input
// is /dev/null.
CommandResult run_command(const std::vector<std::string>& argv, const std::string& directory = {});

}  // namespace quorval::testing
