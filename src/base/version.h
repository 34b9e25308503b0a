// The version of both programs, which CMake's project() gives the build: it is written there
// alone, and the packages take it from the same place.
#pragma once

#include <string_view>

namespace quorval {

inline constexpr std::string_view kVersion = QUORVAL_VERSION;

}  // namespace quorval
