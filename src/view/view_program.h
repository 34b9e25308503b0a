// The quorval-view command: reads a RIP file, writes its PNG and says on standard error what
// a caller would not see as meant.
#pragma once

namespace quorval::view {

// The exit status, one of view/exit_statuses.h.
int run_view(int argc, char** argv);

}  // namespace quorval::view
