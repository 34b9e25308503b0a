// Every failure ends here: one line on a cleared console, then the end of the run.
#pragma once

#include "base/error_codes.h"
#include "run/run.h"

namespace quorval {

// Shows the line for the failure's code, reports the failure on standard error, ends the run
// and returns the exit status, the code.
int error_trap(Run& run, Failure failure);

}  // namespace quorval
