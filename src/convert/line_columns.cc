#include "convert/line_columns.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "convert/line_blocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "convert/line_block_columns.h"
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
BlockMasks sse2_block_masks(const unsigned char* bytes) {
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
#endif

}  // namespace

// One byte at a time, every sequence as it comes.
std::size_t stepwise_columns(const unsigned char* line, std::size_t size) {
  Cursor cursor{line, line + size};
  std::size_t columns = 0;
  while (cursor.at < cursor.end) {
    columns += plain_columns(cursor);
    if (cursor.at < cursor.end) columns += escape_columns(cursor, size);
  }
  return columns;
}

#if defined(__SSE2__)
std::size_t sse2_block_columns(const unsigned char* line, std::size_t size) {
  return block_columns<sse2_block_masks>(line, size);
}
#endif

ReadingWidths<ColumnReading> column_readings() {
#if defined(__SSE2__)
  const ColumnReading sixteen = sse2_block_columns;
#else
  const ColumnReading sixteen = stepwise_columns;
#endif
#if defined(QUORVAL_AVX2)
  const ColumnReading thirty_two = avx2_block_columns;
#else
  const ColumnReading thirty_two = nullptr;
#endif
  return {stepwise_columns, sixteen, thirty_two};
}

std::size_t line_columns(std::string_view line) {
  static const ColumnReading by_blocks = widest(column_readings());
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t columns = by_blocks(bytes, line.size());
  return columns == kReadStepwise ? stepwise_columns(bytes, line.size()) : columns;
}

}  // namespace quorval
