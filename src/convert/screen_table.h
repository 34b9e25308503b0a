// The screen file read into the screen table: at most 256 lines, cut by the line rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_source.h"
#include "base/text_store.h"
#include "platform/files.h"

namespace quorval {

inline constexpr int kScreenTableSlots = 256;
inline constexpr std::size_t kMaxLineLength = 32766;

// The text of the kept lines lies back to back in blocks of this size, which never move once
// made: one allocation holds a typical screen, and the largest grows without being copied.
inline constexpr std::size_t kLineBlockSize = 256 * 1024;

struct ScreenTable {
  ScreenTable() = default;
  ScreenTable(const ScreenTable&) = delete;  // the lines would view the other table's blocks
  ScreenTable& operator=(const ScreenTable&) = delete;

  std::array<std::string_view, kScreenTableSlots> lines;  // without their line ends
  std::vector<std::string> line_blocks;
  int line_count = 0;
  std::int64_t lfs_in_lines = 0;  // the LFs alone kept inside the table's lines
  // Every line of the file, kept or not; a lower bound when counting stopped at
  // kMaxPassedBytes.
  std::int64_t lines_in_file = 0;
  bool counting_stopped = false;
  std::string source_name;       // the file as messages show it
  FileIdentity source_identity;  // which file it was, for the RIP file not to replace it
};

// Opens the screen file named by the command-line text, fills the table, counts the lines
// beyond it, closes the file and returns the line count. A line over kMaxLineLength bytes
// raises kIllegalFunctionCall with its number. Of the bytes that count toward no line, at most
// kMaxPassedBytes are read: NULs in the table's lines (a screen with more fails with
// kOutOfStringSpace), and whatever follows the table's last slot, which is read only to count
// its lines (the count stops there).
int read_screen_table(std::string_view command_line_text, ScreenTable& table, TextStore& store);

// The same rules over any source of bytes.
int read_screen_lines(ByteSource& source, ScreenTable& table, TextStore& store);

}  // namespace quorval
