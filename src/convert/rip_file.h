// Writing the RIP file: the border's header lines, then the screen's lines, each with CR LF.
#pragma once

#include <string_view>

#include "convert/screen_table.h"
#include "platform/files.h"
#include "platform/text_store.h"

namespace quorval {

// Creates or replaces the RIP file and writes everything into it; the file stays open and
// its last block may still be buffered.
void write_rip_file(OutputFile& rip_file, std::string_view rip_file_name, int border,
                    std::string_view title_text, const ScreenTable& table, TextStore& store);

// Writes out what is buffered and closes the RIP file.
void close_rip_file(OutputFile& rip_file);

}  // namespace quorval
