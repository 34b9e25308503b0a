/*
 * Looks for a byte from either end of a range in steps that shrink: with SSE2 the forward search
 * rules out 64 bytes at a time, then 16, and the backward one starts at 16; both finish byte by
 * byte, which is the whole search without SSE2.
 */
#include "view/find_byte.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorval::view {

const std::uint8_t* find_byte(const std::uint8_t* bytes, std::size_t size, std::uint8_t wanted) {
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(wanted));
  // Four chunks a turn, one test for all of them: a fill searches whole rows, mostly in vain.
  for (; at + 64 <= size; at += 64) {
    __m128i chunks[4];
    std::memcpy(chunks, bytes + at, sizeof chunks);
    const __m128i any = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(chunks[0], pattern), _mm_cmpeq_epi8(chunks[1], pattern)),
        _mm_or_si128(_mm_cmpeq_epi8(chunks[2], pattern), _mm_cmpeq_epi8(chunks[3], pattern)));
    // A match lies somewhere in these 64 bytes, so `at` stays put for the next loop to place it: a
    // match at 70 stops this at 64, and the next returns 64 + 6.
    if (_mm_movemask_epi8(any) != 0) break;
  }
  for (; at + 16 <= size; at += 16) {
    __m128i chunk;
    std::memcpy(&chunk, bytes + at, sizeof chunk);
    const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)));
    if (hits != 0) return bytes + at + __builtin_ctz(hits);
  }
#endif
  for (; at < size; ++at) {
    if (bytes[at] == wanted) return bytes + at;
  }
  return nullptr;
}

const std::uint8_t* find_last_byte(const std::uint8_t* bytes, std::size_t size,
                                   std::uint8_t wanted) {
  std::size_t end = size;
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(wanted));
  for (; end >= 16; end -= 16) {
    __m128i chunk;
    std::memcpy(&chunk, bytes + end - 16, sizeof chunk);
    const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)));
    // The highest set bit is the last match: hits of 0x12 has 27 leading zeros, giving byte 31 -
    // 27 = 4 of the chunk.
    if (hits != 0) return bytes + end - 16 + (31 - __builtin_clz(hits));
  }
#endif
  for (; end > 0; --end) {
    if (bytes[end - 1] == wanted) return bytes + end - 1;
  }
  return nullptr;
}

}  // namespace quorval::view
