// What must hold for any bytes read as a RIP file and drawn by the preview, checked by the fuzz
// target and by the replay of its inputs in the test suite.
#pragma once

#include <string>
#include <string_view>

namespace quorval::fuzzing {

// Empty when every property holds; otherwise what was broken, for the report.
std::string check_rip_view(std::string_view bytes);

}  // namespace quorval::fuzzing
