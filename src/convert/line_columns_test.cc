#include "convert/line_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace quorval {
namespace {

TEST(LineColumns, CountsAsATerminalMovesAlongTheRow) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"Hello", 5},
      {"\xDB\xDB\xB0 ", 4},                  // CP437 block glyphs are printable
      {"\x1b[1;33mHi\x1b[0m", 2},           // colours take no columns
      {"\x1b[10CX", 11},                    // cursor forward by 10, then one glyph
      {"\x1b[CX", 2},                       // no count means 1
      {"\x1b[0CX", 2},                      // and so does 0
      {"A\x1b[5;7CB", 7},                   // only the first parameter counts
      {"\x1b[2DX\x1b[3AY", 2},              // other cursor movements take none
      {"\x1b[?25lX", 1},                    // private parameters, another final byte
      {"\x1b[1 CX", 1},                     // an intermediate byte makes it another sequence
      {"\x1b" "7X\x1b" "8", 1},             // two-byte sequences take none
      {"\tA\x07" "B\x1b", 2},               // control bytes and a cut-off escape take none
      {"ab\x1b[12", 2},                     // a sequence cut short by the line end
      {std::string(79, '.') + "\x1b[1C", 80},
      // Long runs, counted many bytes at a time: control bytes anywhere in them take none.
      {std::string(40, 'x') + "\t" + std::string(20, '\xDB') + "\x7F\x01" + std::string(17, 'y'),
       78},
  };
  for (const auto& [line, columns] : cases) {
    EXPECT_EQ(line_columns(line), columns) << line;
  }
}

}  // namespace
}  // namespace quorval
