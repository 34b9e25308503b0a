#include "convert/line_columns.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorval {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kLastControl = 0x1F;

bool is_parameter_byte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate_byte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

struct Cursor {
  const unsigned char* at;
  const unsigned char* end;
};

// The plain bytes from the cursor up to the next escape take a column each, but for the
// control bytes among them; the cursor stops on the escape or at the end. A screen line can be
// 32 KB, so they are taken sixteen at a time where the processor compares that many at once.
std::size_t plain_columns(Cursor& cursor) {
  std::size_t columns = 0;
#if defined(__SSE2__)
  const __m128i escape = _mm_set1_epi8(static_cast<char>(kEscape));
  const __m128i last_control = _mm_set1_epi8(static_cast<char>(kLastControl));
  const __m128i positions = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i one = _mm_set1_epi8(1);
  while (cursor.end - cursor.at >= 16) {
    __m128i chunk;
    std::memcpy(&chunk, cursor.at, sizeof chunk);
    const auto escapes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, escape)));
    const int plain = escapes == 0 ? 16 : std::countr_zero(escapes);
    // A byte takes a column when it stands before the escape and is no control byte: when the
    // larger of it and 1Fh is not 1Fh. The sum of those ones is the chunk's columns.
    const __m128i before = _mm_cmplt_epi8(positions, _mm_set1_epi8(static_cast<char>(plain)));
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, last_control), last_control);
    const __m128i ones = _mm_and_si128(_mm_andnot_si128(control, before), one);
    const __m128i sums = _mm_sad_epu8(ones, _mm_setzero_si128());
    columns += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) +
                                        _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    cursor.at += plain;
    if (escapes != 0) return columns;
  }
#endif
  for (; cursor.at < cursor.end && *cursor.at != kEscape; ++cursor.at) {
    if (*cursor.at > kLastControl) ++columns;
  }
  return columns;
}

// The columns the escape at the cursor moves the cursor forward; the cursor ends just after
// it. ESC [ n C moves n (absent or 0: 1); every other sequence, and the byte after an ESC
// that does not begin one, takes none.
std::size_t escape_columns(Cursor& cursor, std::size_t line_size) {
  ++cursor.at;  // the ESC
  if (cursor.at == cursor.end) return 0;
  if (*cursor.at++ != '[') return 0;
  const unsigned char* parameters = cursor.at;
  while (cursor.at < cursor.end && is_parameter_byte(*cursor.at)) ++cursor.at;
  const unsigned char* parameters_end = cursor.at;
  const bool has_intermediate = cursor.at < cursor.end && is_intermediate_byte(*cursor.at);
  while (cursor.at < cursor.end && is_intermediate_byte(*cursor.at)) ++cursor.at;
  if (cursor.at == cursor.end) return 0;
  if (*cursor.at++ != 'C' || has_intermediate) return 0;
  // The first parameter.
  std::size_t n = 0;
  for (const unsigned char* p = parameters; p < parameters_end; ++p) {
    if (*p < '0' || *p > '9') break;
    n = n * 10 + static_cast<std::size_t>(*p - '0');
    if (n > line_size * 1000) break;  // a silly count stays a big one without overflowing
  }
  return n == 0 ? 1 : n;
}

#if defined(__SSE2__)
// One bit a byte of a 64-byte block.
struct BlockMasks {
  std::uint64_t escape = 0;
  std::uint64_t bracket = 0;
  std::uint64_t parameter = 0;     // 20h to 3Fh: a parameter or an intermediate byte
  std::uint64_t intermediate = 0;  // 20h to 2Fh
  std::uint64_t control = 0;       // up to 1Fh: no column
  std::uint64_t letter_c = 0;
};

BlockMasks block_masks(const unsigned char* bytes) {
  const __m128i escape = _mm_set1_epi8(static_cast<char>(kEscape));
  const __m128i bracket = _mm_set1_epi8('[');
  const __m128i letter_c = _mm_set1_epi8('C');
  const __m128i last_control = _mm_set1_epi8(static_cast<char>(kLastControl));
  const __m128i top_three = _mm_set1_epi8(static_cast<char>(0xE0));
  const __m128i top_four = _mm_set1_epi8(static_cast<char>(0xF0));
  const __m128i space = _mm_set1_epi8(0x20);
  BlockMasks masks;
#pragma GCC unroll 4
  for (int part = 0; part < 4; ++part) {
    __m128i chunk;
    std::memcpy(&chunk, bytes + 16 * part, sizeof chunk);
    const auto bits = [part](__m128i matches) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(matches)))
             << (16 * part);
    };
    masks.escape |= bits(_mm_cmpeq_epi8(chunk, escape));
    masks.bracket |= bits(_mm_cmpeq_epi8(chunk, bracket));
    masks.parameter |= bits(_mm_cmpeq_epi8(_mm_and_si128(chunk, top_three), space));
    masks.intermediate |= bits(_mm_cmpeq_epi8(_mm_and_si128(chunk, top_four), space));
    masks.control |= bits(_mm_cmpeq_epi8(_mm_max_epu8(chunk, last_control), last_control));
    masks.letter_c |= bits(_mm_cmpeq_epi8(chunk, letter_c));
  }
  return masks;
}

std::size_t ones(std::uint64_t bits) {
  // Counted in the register: the x86-64 baseline has no count instruction, and without one
  // the builtin calls a routine.
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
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
#endif

}  // namespace

// Sequence by sequence, each as it comes; the plain runs between them 16 bytes at a time.
std::size_t stepwise_columns(const unsigned char* line, std::size_t size) {
  Cursor cursor{line, line + size};
  std::size_t columns = 0;
  while (cursor.at < cursor.end) {
    columns += plain_columns(cursor);
    if (cursor.at < cursor.end) columns += escape_columns(cursor, size);
  }
  return columns;
}

// ANSI art is mostly escape sequences a few bytes apart, so the line is taken 64 bytes at a
// time as bit masks. Where every escape begins ESC [, its run of parameter bytes is found by
// one addition, whose carry runs through the run and stops on the byte after it: the final
// byte, whatever that is. This holds unless one sequence hides another: an escape that is a
// sequence's final byte, or one not followed by [, or a parameter byte after an intermediate,
// which ends the sequence stepwise. Such lines, and the few whose runs hold an intermediate at
// all, give kReadStepwise.
std::size_t block_columns(const unsigned char* line, std::size_t size) {
#if defined(__SSE2__)
  std::size_t columns = 0;
  std::uint64_t previous_escape = 0;
  bool carry = false;
  // The last block is padded with NULs, which are no part of a sequence.
  unsigned char padded[64];
  for (std::size_t at = 0; at < size; at += 64) {
    const unsigned char* bytes = line + at;
    if (size - at < 64) {
      std::memset(padded, 0, sizeof padded);
      std::memcpy(padded, bytes, size - at);
      bytes = padded;
    }
    const BlockMasks masks = block_masks(bytes);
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
      const auto final = at + static_cast<std::size_t>(std::countr_zero(forwards));
      columns += forward_columns(line, size, final);
    }
    previous_escape = masks.escape;
  }
  // A sequence cut short by the line's end.
  if (carry || (previous_escape >> 62) != 0) return kReadStepwise;
  return columns;
#else
  (void)line;
  (void)size;
  return kReadStepwise;
#endif
}

std::size_t line_columns(std::string_view line) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t columns = block_columns(bytes, line.size());
  return columns == kReadStepwise ? stepwise_columns(bytes, line.size()) : columns;
}

}  // namespace quorval
