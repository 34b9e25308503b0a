// One run, from process start to end, in its fixed order of steps.
#pragma once

namespace quorval {

// The whole run; returns the exit status: 0, or the code of the failure that ended it.
int run_program(int argc, const char* const* argv);

}  // namespace quorval
