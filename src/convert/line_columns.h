// How wide a screen line is on a terminal, to compare with a border's text window.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorval {

// Printable bytes (0x20 and up) take a column each and a cursor-forward ESC [ n C takes n;
// every other escape sequence and control byte takes none.
std::size_t line_columns(std::string_view line);

}  // namespace quorval
