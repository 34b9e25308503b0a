// Every failure ends here: one line on a cleared console, then the end of the run.
#pragma once

#include "platform/error_codes.h"

namespace quorval {

struct Run;

// Shows the line for the code and ends the run with the code as exit status.
[[noreturn]] void error_trap(Run& run, ErrorCode code);

}  // namespace quorval
