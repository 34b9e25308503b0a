// The block reading itself, compiled once for each vector width by the file that makes that
// width's masks. Everything here has internal linkage and uses only the compiler's own types and
// builtins: an inline function shared between the files could be taken, at link time, from the
// one built for a processor that the machine lacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/line_blocks.h"

namespace quorval {
namespace {

// One bit a byte of a 64-byte block.
struct BlockMasks {
  std::uint64_t escape = 0;
  std::uint64_t bracket = 0;
  std::uint64_t parameter = 0;     // 20h to 3Fh: a parameter or an intermediate byte
  std::uint64_t intermediate = 0;  // 20h to 2Fh
  std::uint64_t control = 0;       // up to 1Fh: no column
  std::uint64_t letter_c = 0;
};

std::size_t ones(std::uint64_t bits) {
#if defined(__POPCNT__)
  return static_cast<std::size_t>(__builtin_popcountll(bits));
#else
  // Counted in the register: without a count instruction, the builtin calls a routine.
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
#endif
}

// The columns of ESC [ n C, whose final C stands at `final` after parameter bytes alone: the
// first parameter, 1 when it is absent or 0.
std::size_t forward_columns(const unsigned char* line, std::size_t size, std::size_t final) {
  std::size_t first = final;
  while (line[first - 1] != '[') --first;
  std::size_t n = 0;
  for (std::size_t at = first; at < final && line[at] >= '0' && line[at] <= '9'; ++at) {
    n = n * 10 + static_cast<std::size_t>(line[at] - '0');
    if (n > size * 1000) break;  // as stepwise: a silly count stays a big one
  }
  return n == 0 ? 1 : n;
}

// ANSI art is mostly escape sequences a few bytes apart, so the line is taken 64 bytes at a
// time as bit masks. Where every escape begins ESC [, its run of parameter bytes is found by
// one addition, whose carry runs through the run and stops on the byte after it: the final
// byte, whatever that is. This holds unless one sequence hides another: an escape that is a
// sequence's final byte, or one not followed by [, or a parameter byte after an intermediate,
// which ends the sequence stepwise. Such lines, and the few whose runs hold an intermediate at
// all, give kReadStepwise.
template <BlockMasks (*masks_of)(const unsigned char*)>
std::size_t block_columns(const unsigned char* line, std::size_t size) {
  std::size_t columns = 0;
  std::uint64_t previous_escape = 0;
  bool carry = false;
  // The last block is padded with NULs, which are no part of a sequence.
  unsigned char padded[64];
  for (std::size_t at = 0; at < size; at += 64) {
    const unsigned char* bytes = line + at;
    if (size - at < 64) {
      __builtin_memset(padded, 0, sizeof padded);
      __builtin_memcpy(padded, bytes, size - at);
      bytes = padded;
    }
    const BlockMasks masks = masks_of(bytes);
    const std::uint64_t after_escape = (masks.escape << 1) | (previous_escape >> 63);
    if ((after_escape & ~masks.bracket) != 0) return kReadStepwise;
    const std::uint64_t run_starts = (masks.escape << 2) | (previous_escape >> 62);
    std::uint64_t sum = 0;
    const bool carried = __builtin_add_overflow(masks.parameter, run_starts, &sum);
    carry = __builtin_add_overflow(sum, std::uint64_t{carry}, &sum) || carried;
    const std::uint64_t finals = sum & ~masks.parameter;
    const std::uint64_t runs = masks.parameter & ~sum;
    if (((finals & masks.escape) | (runs & masks.intermediate)) != 0) return kReadStepwise;
    const std::uint64_t in_sequences = masks.escape | after_escape | runs | finals;
    columns += ones(~(masks.control | in_sequences));
    for (std::uint64_t forwards = finals & masks.letter_c; forwards != 0;
         forwards &= forwards - 1) {
      const auto final = at + static_cast<std::size_t>(__builtin_ctzll(forwards));
      columns += forward_columns(line, size, final);
    }
    previous_escape = masks.escape;
  }
  // A sequence cut short by the line's end.
  if (carry || (previous_escape >> 62) != 0) return kReadStepwise;
  return columns;
}

}  // namespace
}  // namespace quorval
