// The RIP file: its name, derived from the command-line text, and its content, the border's
// header lines and then the screen's lines, each with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "convert/borders.h"
#include "convert/screen_table.h"
#include "platform/files.h"
#include "platform/text_store.h"

namespace quorval {

struct RipNames {
  std::string base_text;      // the command-line text without its last three characters
  std::string rip_file_name;  // the base text and "RIP"
};

// Raises kIllegalFunctionCall for a text shorter than three characters.
RipNames make_rip_names(std::string_view command_line_text);

// Creates or replaces the RIP file and writes everything into it; the file stays open and
// its last block may still be buffered until rip_file.close().
void write_rip_file(OutputFile& rip_file, std::string_view rip_file_name, const Border& border,
                    std::string_view title_text, const ScreenTable& table, TextStore& store);

}  // namespace quorval
