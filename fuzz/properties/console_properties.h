// What must hold for any sequence of console operations, checked by the fuzz target and by the
// replay of its inputs in the test suite.
#pragma once

#include <string>
#include <string_view>

namespace quorval::fuzzing {

// The bytes are read as operations on one console model; empty when every property holds,
// otherwise what was broken, for the report.
std::string check_console_model(std::string_view bytes);

}  // namespace quorval::fuzzing
