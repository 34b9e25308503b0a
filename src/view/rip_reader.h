// Splitting a RIP file into its RIPscrip commands and the text between them, in file order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorval::view {

// The value of MegaNum digits (base 36: 0-9, then A-Z in either case), or -1 when one of them
// is not a digit.
int meganum(std::string_view digits);

// A piece's arguments may lie in its own bytes, so a piece is not copied.
struct RipPiece {
  RipPiece() = default;
  RipPiece(const RipPiece&) = delete;
  RipPiece& operator=(const RipPiece&) = delete;
  bool is_command = false;
  std::string_view text;  // bytes for the text window, with their line end
  std::string name;       // the command: "c", "1B", "*"
  // Escapes resolved, continued lines joined: the file's own bytes where it has no escape or
  // they may be rewritten, else those in `unescaped`, so that a long text is not copied whole.
  std::string_view arguments;
  std::string unescaped;
  int line = 0;  // 1-based line of the file where the piece starts
};

struct RipReader {
  std::string_view file;
  // The file's own bytes where they may be rewritten: escapes are then resolved in place, behind
  // the reading, so that a long text with escapes is not copied.
  char* rewritable = nullptr;
  std::size_t position = 0;
  int line = 1;
  bool commands_off = false;     // "ESC [ 1 !" in the text read turned commands off: lines are text
  bool in_command_line = false;  // inside a line that began with "!|", SOH "|" or STX "|"
};

// The next piece of the file; false at its end.
bool next_piece(RipReader& reader, RipPiece& piece);

}  // namespace quorval::view
