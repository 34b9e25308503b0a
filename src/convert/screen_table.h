// The screen file read into the screen table: at most 256 lines, cut by the line rules.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text_store.h"

namespace quorval {

inline constexpr int kScreenTableSlots = 256;
inline constexpr std::size_t kMaxLineLength = 32766;

struct ScreenTable {
  std::array<std::string, kScreenTableSlots> lines;
  int line_count = 0;
};

// Opens the screen file named by the command-line text, fills the table, closes the file and
// returns the line count.
int read_screen_table(std::string_view command_line_text, ScreenTable& table, TextStore& store);

// The same rules over any source of bytes.
int read_screen_lines(ByteSource& source, ScreenTable& table, TextStore& store);

}  // namespace quorval
