// The screen file read into the screen table: at most 256 lines, cut by the line rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_source.h"
#include "base/text_store.h"
#include "platform/files.h"

namespace quorval {

inline constexpr int kScreenTableSlots = 256;
inline constexpr std::size_t kMaxLineLength = 32766;

// Of the bytes that count toward no line, at most kMaxPassedBytes are read: NULs in the
// table's lines (a screen with more fails with kOutOfStringSpace), and whatever follows the
// table's last slot, which is read only to count its lines (the count stops there).

struct ScreenTable {
  std::array<std::string, kScreenTableSlots> lines;
  int line_count = 0;
  // Every line of the file, kept or not; a lower bound when counting stopped at
  // kMaxPassedBytes.
  std::int64_t lines_in_file = 0;
  bool counting_stopped = false;
  std::string source_name;  // the file as messages show it
  FileIdentity source_identity;  // which file it was, for the RIP file not to replace it
};

// Opens the screen file named by the command-line text, fills the table, counts the lines
// beyond it, closes the file and returns the line count. A line over kMaxLineLength bytes
// raises kIllegalFunctionCall with its number.
int read_screen_table(std::string_view command_line_text, ScreenTable& table, TextStore& store);

// The same rules over any source of bytes.
int read_screen_lines(ByteSource& source, ScreenTable& table, TextStore& store);

}  // namespace quorval
