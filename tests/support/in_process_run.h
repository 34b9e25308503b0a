// The run called in this process, as the real program runs in a child: from the start
// directory, standard output a pipe or a pseudo-terminal. The current directory and the
// standard streams are put back afterwards. Nothing can run "in the child" here, so a run
// with in_child set is a mistake of the test.
#pragma once

#include "support/program_run.h"
#include "support/pty_screen.h"

namespace quorval::testing {

// Standard output and standard error pipes, standard input /dev/null, as run_quorval.
ProgramResult run_program_here(const ProgramRun& run);

// Standard input, output and error a pseudo-terminal of 80 x 25, as run_in_pty.
PtyRun run_program_here_in_pty(const ProgramRun& run);

}  // namespace quorval::testing
