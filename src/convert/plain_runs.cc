#include "convert/plain_runs.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/processor.h"

namespace quorval {

namespace {

constexpr std::array<bool, 256> kSpecialBytes = [] {
  std::array<bool, 256> special{};
  special[0x00] = special[0x0A] = special[0x0D] = special[0x1A] = true;
  return special;
}();

using PlainRun = std::size_t (*)(const unsigned char* bytes, std::size_t size);

PlainRun widest_plain_run() {
#if defined(QUORVAL_AVX2)
  if (processor_has_avx2()) return avx2_plain_run;
#endif
#if defined(__SSE2__)
  return sse2_plain_run;
#else
  return stepwise_plain_run;
#endif
}

}  // namespace

std::size_t stepwise_plain_run(const unsigned char* bytes, std::size_t size) {
  std::size_t run = 0;
  while (run < size && !kSpecialBytes[bytes[run]]) ++run;
  return run;
}

#if defined(__SSE2__)
// The four bytes are all below ESC, and art holds few other control bytes: one comparison finds
// the chunks that may hold one, and only those are compared with each of the four.
std::size_t sse2_plain_run(const unsigned char* bytes, std::size_t size) {
  const __m128i last_special = _mm_set1_epi8(0x1A);
  const __m128i nul = _mm_setzero_si128();
  const __m128i lf = _mm_set1_epi8(0x0A);
  const __m128i cr = _mm_set1_epi8(0x0D);
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  std::size_t run = 0;
  for (; run + 16 <= size; run += 16) {
    __m128i chunk;
    std::memcpy(&chunk, bytes + run, sizeof chunk);
    const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(chunk, last_special), last_special);
    if (_mm_movemask_epi8(low) == 0) continue;
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, lf)),
                     _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, ctrl_z)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (mask != 0) return run + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  return run + stepwise_plain_run(bytes + run, size - run);
}
#endif

std::size_t plain_run(const unsigned char* bytes, std::size_t size) {
  static const PlainRun widest = widest_plain_run();
  return widest(bytes, size);
}

}  // namespace quorval
