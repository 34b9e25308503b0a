// Every status a run of quorval-view ends with, in one table: the program ends with them by
// name, --help lists their causes, and the manual page is checked against the same table.
#pragma once

#include <string_view>

namespace quorval::view {

enum ExitStatus : int {
  kWritten = 0,
  kFileFailed = 1,
  kUsageError = 2,
};

struct ExitStatusCause {
  ExitStatus status;
  std::string_view cause;  // as --help gives it, and the manual page begins its entry
};

inline constexpr ExitStatusCause kExitStatuses[] = {
    {kWritten, "every picture was written, with or without warnings"},
    {kFileFailed, "a file could not be read or written, or memory ran out"},
    {kUsageError, "a usage error: an unknown option, a bad value or no RIP file named"},
};

}  // namespace quorval::view
