// The two options a command line may be instead of a screen file's name.
#pragma once

#include <optional>

namespace quorval {

enum class ProgramOption { kHelp, kVersion };

// The option when the whole command line is exactly "--help" or "--version"; any other command
// line names a screen file.
std::optional<ProgramOption> program_option(int argc, const char* const* argv);

// Prints the usage or the version to standard output and returns the exit status: 0, or the
// code of a write that failed, after its diagnostic. Nothing else of the run happens:
// QUORVAL.CFG is not read.
int show_program_option(ProgramOption option);

}  // namespace quorval
