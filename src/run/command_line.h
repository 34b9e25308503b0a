// The command-line text: the whole tail after the program name is the screen file's name.
#pragma once

#include <string>
#include <string_view>

namespace quorval {

// Leading spaces go, a to z become capitals, and the text stops at the first CR or NUL;
// trailing spaces stay.
std::string command_line_text(std::string_view command_tail);

}  // namespace quorval
