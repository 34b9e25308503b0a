// The command tail as the old platform handed it over: one text after the program's name.
#pragma once

#include <string>

namespace quorval {

// The arguments joined with single spaces, as one tail.
std::string command_tail(int argc, const char* const* argv);

}  // namespace quorval
