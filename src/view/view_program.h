// The quorval-view command: reads a RIP file, writes its PNG and says on standard error what
// a caller would not see as meant.
#pragma once

namespace quorval::view {

// The exit status: 0 written (warnings or not), 1 a file could not be read or written,
// 2 a usage error.
int run_view(int argc, char** argv);

}  // namespace quorval::view
