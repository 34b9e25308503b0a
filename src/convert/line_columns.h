// How wide a screen line is on a terminal, to compare with a border's text window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorval {

// Printable bytes (0x20 and up) take a column each and a cursor-forward ESC [ n C takes n;
// every other escape sequence and control byte takes none.
std::size_t line_columns(std::string_view line);

// The two readings line_columns takes, for the tests to hold against each other: the stepwise
// one reads any line; the one by blocks of 64 bytes gives kReadStepwise for a line whose
// escapes hide one another or are cut short by its end, and for every line where the build has
// no 16-byte vectors.
inline constexpr std::size_t kReadStepwise = SIZE_MAX;
std::size_t stepwise_columns(const unsigned char* line, std::size_t size);
std::size_t block_columns(const unsigned char* line, std::size_t size);

}  // namespace quorval
