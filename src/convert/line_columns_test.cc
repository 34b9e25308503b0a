#include "convert/line_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quorval {
namespace {

// Both readings, the one by blocks handing the lines it cannot read to the stepwise one as
// line_columns does: they must agree on every line.
using Reading = std::pair<const char*, std::size_t (*)(const unsigned char*, std::size_t)>;
const Reading kReadings[] = {{"stepwise", stepwise_columns}, {"by blocks", block_columns}};

std::size_t columns_by(const Reading& reading, const std::string& line) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t columns = reading.second(bytes, line.size());
  return columns == kReadStepwise ? stepwise_columns(bytes, line.size()) : columns;
}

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
    EXPECT_EQ(line_columns(line), columns) << testing::PrintToString(line);
    for (const Reading& reading : kReadings) {
      EXPECT_EQ(columns_by(reading, line), columns)
          << reading.first << ": " << testing::PrintToString(line);
    }
  }
}

// Every kind of sequence at every place of a line long enough to span several blocks of
// bytes, so that each one also stands across a block's edge: the columns are those of the
// filler before it, the sequence and what follows.
TEST(LineColumns, ASequenceCountsTheSameWhereverItStands) {
  struct Sequence {
    std::string bytes;
    std::size_t columns;
    bool whole = true;  // one sequence: cut short anywhere by the line's end, it takes none
  };
  const Sequence sequences[] = {
      {"\x1b[1;33m", 0},          {"\x1b[12C", 12},           {"\x1b[C", 1},
      {"\x1b[5;7C", 5},           {"\x1b[1 C", 0},            {"\x1b[?25h", 0},
      {"\x1b[ 1C", 1, false},     {"\x1b" "7", 0, false},     {"\x1b\x1b[2C", 3, false},
      {"\x1b[1\x1b[2C", 3, false}, {"\x1b[0;1;40mC", 1, false}, {"\x1b[99\x01" "C", 1, false},
      {"\x1b[2\xdb", 0},          {"\x1b[\x7f", 0},           {"\x1b[[", 0},
  };
  for (const Reading& reading : kReadings) {
    for (const Sequence& sequence : sequences) {
      for (std::size_t before = 0; before <= 140; ++before) {
        // The filler holds a control byte, which takes no column.
        const std::string filler = std::string(before, '\xDB') + "\t";
        const std::string line =
            filler + sequence.bytes + "\x1b[0mAB" + std::string(before % 7, '-');
        EXPECT_EQ(columns_by(reading, line), before + sequence.columns + 2 + before % 7)
            << reading.first << ": " << testing::PrintToString(sequence.bytes) << " after "
            << before;
        for (std::size_t cut = 1; sequence.whole && cut < sequence.bytes.size(); ++cut) {
          const std::string start = sequence.bytes.substr(0, cut);
          EXPECT_EQ(columns_by(reading, filler + start), before)
              << reading.first << ": " << testing::PrintToString(start) << " after " << before;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorval
