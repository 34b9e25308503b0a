/*
 * Tests 16-byte chunks for all four stopping bytes at once, and leaves the tail, or the whole
 * input without SSE2, to a table lookup per byte.
 */
#include "convert/plain_runs.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorval {

namespace {

constexpr std::array<bool, 256> kSpecialBytes = [] {
  std::array<bool, 256> special{};
  special[0x00] = special[0x0A] = special[0x0D] = special[0x1A] = true;
  return special;
}();

}  // namespace

std::size_t stepwise_plain_run(const unsigned char* bytes, std::size_t size) {
  std::size_t run = 0;
  while (run < size && !kSpecialBytes[bytes[run]]) ++run;
  return run;
}

std::size_t plain_run(const unsigned char* bytes, std::size_t size) {
#if defined(__SSE2__)
  const __m128i nul = _mm_setzero_si128();
  const __m128i lf = _mm_set1_epi8(0x0A);
  const __m128i cr = _mm_set1_epi8(0x0D);
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  std::size_t run = 0;
  for (; run + 16 <= size; run += 16) {
    __m128i chunk;
    std::memcpy(&chunk, bytes + run, sizeof chunk);
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, lf)),
                     _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, ctrl_z)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    // Bit i stands for byte i of the chunk, so the lowest set bit is the earliest match: an LF at
    // 21 sets bit 5 of the second chunk, giving 16 + 5.
    if (mask != 0) return run + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  // Fewer than 16 bytes remain, so another full load would read past the end; with none left this
  // adds 0.
  return run + stepwise_plain_run(bytes + run, size - run);
#else
  return stepwise_plain_run(bytes, size);
#endif
}

}  // namespace quorval
