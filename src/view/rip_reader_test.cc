#include "view/rip_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorval::view {
namespace {

TEST(MegaNum, ReadsBaseThirtySixInEitherCaseAndRefusesOtherBytes) {
  const struct {
    std::string digits;
    int value;
  } cases[] = {
      {"00", 0},     {"09", 9},       {"0A", 10},   {"0Z", 35},   {"10", 36},
      {"6R", 243},   {"HI", 630},     {"ZZ", 1295}, {"zz", 1295}, {"0q", 26},
      {"00LC", 768}, {"0QOE", 34574}, {"0-", -1},   {" 1", -1},   {"1\xff", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(meganum(c.digits), c.value) << c.digits;
}

// The pieces read from the file, or from its own bytes rewritten as they are read.
std::vector<std::string> pieces_of(std::string file, bool in_place = false) {
  std::vector<std::string> pieces;
  RipReader reader{file, in_place ? file.data() : nullptr};
  RipPiece piece;
  while (next_piece(reader, piece)) {
    pieces.push_back(std::to_string(piece.line) + " " +
                     (piece.is_command ? "|" + piece.name + "[" + std::string(piece.arguments) + "]"
                                       : "text[" + std::string(piece.text) + "]"));
  }
  return pieces;
}

using Pieces = std::vector<std::string>;

TEST(RipReader, SplitsCommandsFromTextWithEscapesAndContinuedLines) {
  const struct {
    std::string file;
    Pieces pieces;
  } cases[] = {
      {"!|c0E|@0010Hi\r\n", {"1 |c[0E]", "1 |@[0010Hi]"}},
      {"!|1B00|1U0A<>Go<>^M\r\n", {"1 |1B[00]", "1 |1U[0A<>Go<>^M]"}},
      // A backslash takes the next byte as it is.
      {"!|@0000a\\|b\\\\c\\!d\r\n", {"1 |@[0000a|b\\c!d]"}},
      // A backslash at the end of the line carries the command on, with either line end.
      {"!|@0000one \\\r\ntwo|c01\r\n", {"1 |@[0000one two]", "2 |c[01]"}},
      {"!|L0000\\\n1010\n", {"1 |L[00001010]"}},
      // Lines that do not begin with "!|" are text, line end and all.
      {"@NOPAUSE@\r\n!|#\r\nart |c0E\r\n",
       {"1 text[@NOPAUSE@\r\n]", "2 |#[]", "3 text[art |c0E\r\n]"}},
      {"! not a command\n", {"1 text[! not a command\n]"}},
      {"plain", {"1 text[plain]"}},
      // Cut short at the end of the file, and a lone bar.
      {"!|1", {"1 |1[]"}},
      {"!||c", {"1 |[]", "1 |c[]"}},
      {"!|@0000x\\", {"1 |@[0000x]"}},
      // Escapes one after another, and the commands after them as they were.
      {"!|@0000\\|\\||c01|@00\\\\x\\\r\ny\\z|c02\r\n",
       {"1 |@[0000||]", "1 |c[01]", "1 |@[00\\xyz]", "2 |c[02]"}},
      // "ESC [ 1 !" in a text line turns the commands of the lines after it into text, and
      // "ESC [ 2 !" turns them on again; the last of the two in a line counts.
      {"\x1b[1!\n!|c01\n\x1b[2!\n!|c02\n",
       {"1 text[\x1b[1!\n]", "2 text[!|c01\n]", "3 text[\x1b[2!\n]", "4 |c[02]"}},
      {"\x1b[2!x\x1b[1!\n!|c01\n", {"1 text[\x1b[2!x\x1b[1!\n]", "2 text[!|c01\n]"}},
      {"\x1b[1!x\x1b[2!\n!|c01\n", {"1 text[\x1b[1!x\x1b[2!\n]", "2 |c[01]"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pieces_of(c.file), c.pieces) << c.file;
    EXPECT_EQ(pieces_of(c.file, true), c.pieces) << c.file << " read in place";
  }
}

// A bare CR begins a line as the terminals see it: a line of commands may start after it, and
// one that runs ends at it. A CR before an LF does neither, and only an LF counts a line.
TEST(RipReader, ABareCarriageReturnBeginsALine) {
  const struct {
    std::string file;
    Pieces pieces;
  } cases[] = {
      {"\r!|c0E\r\n", {"1 text[\r]", "1 |c[0E]"}},
      {"Hello\r!|c0E\r\nA\n", {"1 text[Hello\r]", "1 |c[0E]", "2 text[A\n]"}},
      {"\r\r!|c0E\n", {"1 text[\r]", "1 text[\r]", "1 |c[0E]"}},
      {"!|c0E\r|c0C\r\n", {"1 |c[0E]", "1 text[|c0C\r\n]"}},
      {"!|c0E\r!|c0C\r\n", {"1 |c[0E]", "1 |c[0C]"}},
      {"A\r\n!|c0E\r\nB\r", {"1 text[A\r\n]", "2 |c[0E]", "3 text[B\r]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces_of(c.file), c.pieces) << c.file;
}

}  // namespace
}  // namespace quorval::view
