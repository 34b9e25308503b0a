// The block masks from 32-byte vectors, for the processors that have them; built with the
// instruction set that the rest of the program does not assume.
#include <immintrin.h>

#include "convert/line_block_columns.h"
#include "convert/line_blocks.h"

namespace quorval {

namespace {

// Loads all 64 bytes whatever the line's length, so block_columns hands over a padded copy when
// fewer remain. The loads need no alignment.
BlockMasks avx2_block_masks(const unsigned char* bytes) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
  const __m256i escape = _mm256_set1_epi8(0x1B);
  const __m256i bracket = _mm256_set1_epi8('[');
  const __m256i letter_c = _mm256_set1_epi8('C');
  const __m256i last_control = _mm256_set1_epi8(0x1F);
  const __m256i top_three = _mm256_set1_epi8(static_cast<char>(0xE0));
  const __m256i top_four = _mm256_set1_epi8(static_cast<char>(0xF0));
  const __m256i space = _mm256_set1_epi8(0x20);
  // Byte 0 of the block becomes bit 0 and byte 63 bit 63. The cast to unsigned comes before the
  // widening: a match in byte 31 makes the movemask negative, and sign extension would then set
  // bits 32 to 63 too.
  const auto bits = [&](auto matches) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(matches(low)))) |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(matches(high))))
               << 32;
  };
  BlockMasks masks;
  masks.escape = bits([&](__m256i chunk) { return _mm256_cmpeq_epi8(chunk, escape); });
  masks.bracket = bits([&](__m256i chunk) { return _mm256_cmpeq_epi8(chunk, bracket); });
  // Keeping the top three bits leaves 20h for 20h to 3Fh alone: 3Bh gives 20h, 43h gives 40h.
  masks.parameter = bits(
      [&](__m256i chunk) { return _mm256_cmpeq_epi8(_mm256_and_si256(chunk, top_three), space); });
  masks.intermediate = bits(
      [&](__m256i chunk) { return _mm256_cmpeq_epi8(_mm256_and_si256(chunk, top_four), space); });
  // The unsigned maximum keeps DBh above 1Fh; a signed comparison would take it for negative, and
  // so for a control byte.
  masks.control = bits([&](__m256i chunk) {
    return _mm256_cmpeq_epi8(_mm256_max_epu8(chunk, last_control), last_control);
  });
  masks.letter_c = bits([&](__m256i chunk) { return _mm256_cmpeq_epi8(chunk, letter_c); });
  return masks;
}

}  // namespace

std::size_t avx2_block_columns(const unsigned char* line, std::size_t size) {
  return block_columns<avx2_block_masks>(line, size);
}

}  // namespace quorval
