// ANSI escape sequences read one byte at a time: a small state machine after ECMA-48's, that
// keeps a few numeric parameters and nothing else, so that any input runs in bounded memory.
#pragma once

namespace quorval::view {

inline constexpr int kAnsiParameterCount = 16;  // more are read and dropped
inline constexpr int kAnsiParameterLimit = 9999;  // a larger number stops growing here

enum class AnsiAction : unsigned char {
  kNone,      // the byte belongs to an escape sequence that is not finished yet
  kByte,      // a byte to show or to act on as a control: CR, LF, BS...
  kSequence,  // a control sequence "ESC [ parameters final" is complete
};

// A control sequence "ESC [ parameters final".
struct AnsiSequence {
  int parameters[kAnsiParameterCount] = {};
  int count = 0;  // parameters begun so far
  unsigned char final = 0;
};

struct AnsiParser {
  enum class State : unsigned char { kGround, kEscape, kEscapeIgnore, kSequence } state =
      State::kGround;
  AnsiSequence sequence;  // the one being read
  bool foreign = false;   // a private marker or an intermediate byte: a sequence not of ours
};

// One byte on. At kSequence, `sequence` holds the sequence just completed.
AnsiAction ansi_step(AnsiParser& parser, unsigned char byte, AnsiSequence& sequence);

// Parameter i of the sequence, with `fallback` for one that is absent or 0.
int ansi_parameter(const AnsiSequence& sequence, int i, int fallback);

}  // namespace quorval::view
