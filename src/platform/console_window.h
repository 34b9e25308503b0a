// The terminal behind standard output as the console drives it: by ECMA-48 sequences, or by
// calls of its own (the Windows console without virtual-terminal processing), as plain records.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quorval {

enum class TerminalControl : std::uint8_t { kEcma48, kCalls };

enum class WindowCallKind : std::uint8_t {
  kFill,     // every cell of rows `row` to `last_row` blank in the attribute
  kWrite,    // the text into the cells (row, column) onward, all on that row
  kScroll,   // rows row + 1 to last_row up by one, last_row blank in the attribute
  kRestore,  // the console's own colours, mode and cursor back, the cursor at (row, column)
};

// Rows and columns count from 1 within the 80 x 25 area at the top of the window; the
// attribute is the PC colour pair, foreground in the low four bits, background above them.
struct WindowCall {
  WindowCallKind kind = WindowCallKind::kWrite;
  int row = 1;
  int column = 1;
  int last_row = 1;
  std::uint8_t attribute = 0x07;
  std::u16string text;
  bool operator==(const WindowCall&) const = default;
};

// Readies the terminal behind standard output, once, and says how it takes positions and
// colours; with calls, the cursor is hidden and text no longer wraps at the right edge.
TerminalControl open_terminal_control();

// Performs the calls in order; each has reached the screen when it returns.
void perform_window_calls(std::span<const WindowCall> calls);

}  // namespace quorval
