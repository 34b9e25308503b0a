// ANSI escape sequences read one byte at a time: a small state machine after ECMA-48's, that
// keeps a few numeric parameters and nothing else, so that any input runs in bounded memory.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorval {

inline constexpr int kAnsiParameterCount = 16;    // more are read and dropped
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
  enum class State : unsigned char {
    kGround,
    kEscape,
    kEscapeIgnore,
    kSequence
  } state = State::kGround;
  AnsiSequence sequence;  // the one being read
  bool foreign = false;   // a private marker or an intermediate byte: a sequence not of ours
};

// One byte on. At kSequence, `sequence` holds the sequence just completed.
AnsiAction ansi_step(AnsiParser& parser, unsigned char byte, AnsiSequence& sequence);

// Of eight bytes read as one word, with the top bit of some of them set alone: how many bytes
// come before the first of those in memory, the lowest of a little-endian word.
inline int first_marked_byte(std::uint64_t marks) {
  return (std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                     : std::countl_zero(marks)) /
         8;
}

// Most sequences of a drawn screen are "ESC [", then digits, ':' and ';' (30h to 3Bh), then a
// final byte (40h to 7Eh), and are read at once. For "ESC [" at `at`: where its parameter bytes
// end, `end` when they run to it; null for anything else at `at`. Inline, and the parameters
// taken eight bytes at a time: it runs once a sequence.
inline const char* ansi_parameters_end(const char* at, const char* end) {
  if (end - at < 3 || at[0] != '\x1b' || at[1] != '[') return nullptr;
  const char* past = at + 2;
  for (;;) {
    if (end - past < 8) {
      while (past != end && static_cast<unsigned char>(*past - '0') < 12) ++past;
      return past;
    }
    std::uint64_t bytes;
    std::memcpy(&bytes, past, sizeof bytes);
    // A byte b is a parameter byte when b ^ 30h is below 0Ch: adding 74h to its low seven
    // bits sets the top bit of each byte that is not, and no carry crosses into the next.
    const std::uint64_t shifted = bytes ^ 0x3030303030303030;
    const std::uint64_t others =
        (((shifted & 0x7F7F7F7F7F7F7F7F) + 0x7474747474747474) | shifted) & 0x8080808080808080;
    if (others != 0) return past + first_marked_byte(others);
    past += 8;
  }
}

// The length of such a whole sequence at `at`, or 0 for any other, or one cut short by `end`,
// which ansi_step reads byte by byte.
inline std::size_t ansi_plain_sequence(const char* at, const char* end) {
  const char* final = ansi_parameters_end(at, end);
  if (final == nullptr || final == end || *final < 0x40 || *final > 0x7E) return 0;
  return static_cast<std::size_t>(final + 1 - at);
}

// The parameters and final byte of that sequence, as ansi_step reads them.
void read_plain_sequence(std::string_view sequence, AnsiSequence& read);

// Parameter i of the sequence, with `fallback` for one that is absent or 0.
int ansi_parameter(const AnsiSequence& sequence, int i, int fallback);

}  // namespace quorval
