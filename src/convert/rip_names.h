// The names derived from the command-line text: its last three characters give way to "RIP".
#pragma once

#include <string>
#include <string_view>

namespace quorval {

struct RipNames {
  std::string base_text;      // the command-line text without its last three characters
  std::string rip_file_name;  // the base text and "RIP"
};

// Raises kIllegalFunctionCall for a text shorter than three characters.
RipNames make_rip_names(std::string_view command_line_text);

}  // namespace quorval
