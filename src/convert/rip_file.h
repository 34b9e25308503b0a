// The RIP file: its name, derived from the command-line text, and its content, the border's
// header lines and then the screen's lines, each with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "convert/borders.h"
#include "convert/screen_table.h"
#include "platform/files.h"

namespace quorval {

struct RipNames {
  std::string base_text;      // the command-line text without its last three characters
  std::string rip_file_name;  // the base text and "RIP"
};

// Raises kIllegalFunctionCall for a text shorter than three characters.
RipNames make_rip_names(std::string_view command_line_text);

// Raises kPathFileAccessError when the RIP file just created is the screen file itself, by
// whatever name (the same name, another case of it, a link), before a byte of it is written.
void refuse_the_screen_itself(const OutputFile& rip_file, const ScreenTable& table);

// Into the RIP file just created: the border's header lines, the title text in its place, then
// the screen table's lines, each with CR LF; the last block may still be buffered until
// rip_file.close().
void write_rip_file(OutputFile& rip_file, const Border& border, std::string_view title_text,
                    const ScreenTable& table);

}  // namespace quorval
