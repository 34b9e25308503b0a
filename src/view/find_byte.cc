/*
 * Searches with one index in two passes: whole chunks of sixteen while they fit, then the
 * remaining bytes singly, or all of them without SSE2.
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
  for (; at + 16 <= size; at += 16) {
    __m128i chunk;
    std::memcpy(&chunk, bytes + at, sizeof chunk);
    const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)));
    // Bit i of the mask stands for byte i, so the lowest set bit is the first match.
    if (hits != 0) return bytes + at + __builtin_ctz(hits);
  }
#endif
  for (; at < size; ++at) {
    if (bytes[at] == wanted) return bytes + at;
  }
  return nullptr;
}

}  // namespace quorval::view
