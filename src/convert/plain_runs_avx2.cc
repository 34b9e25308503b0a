// plain_run 32 bytes at a time, for the processors that have AVX2; built with the instruction
// set that the rest of the program does not assume, so it calls nothing inline that others
// share.
#include <immintrin.h>

#include "convert/plain_runs.h"

namespace quorval {

namespace {

// The bytes of a 32-byte chunk that are NUL, LF or CR, found by looking each one's low half up
// in a table that holds those three where their low halves are (and a byte with the top bit set,
// which matches nothing, elsewhere), and Ctrl-Z, which shares LF's low half.
__m256i special_bytes(const unsigned char* at) {
  const __m256i by_low_half =
      _mm256_setr_epi8(0x00, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0x0A, -1, -1, 0x0D, -1, -1,
                       0x00, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0x0A, -1, -1, 0x0D, -1, -1);
  const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(by_low_half, chunk), chunk),
                         _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(0x1A)));
}

unsigned mask_of(__m256i bytes) { return static_cast<unsigned>(_mm256_movemask_epi8(bytes)); }

std::size_t first(unsigned mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }

}  // namespace

std::size_t avx2_plain_run(const unsigned char* bytes, std::size_t size) {
  if (size < 32) return stepwise_plain_run(bytes, size);
  std::size_t run = 0;
  // Two chunks a turn, tested together.
  for (; run + 64 <= size; run += 64) {
    const __m256i low = special_bytes(bytes + run);
    const __m256i high = special_bytes(bytes + run + 32);
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_set1_epi8(-1)) != 0) continue;
    const unsigned low_mask = mask_of(low);
    return run + (low_mask != 0 ? first(low_mask) : 32 + first(mask_of(high)));
  }
  for (; run + 32 <= size; run += 32) {
    const unsigned special = mask_of(special_bytes(bytes + run));
    if (special != 0) return run + first(special);
  }
  if (run == size) return run;
  // The rest in one last chunk that ends with the bytes, less the part already looked at.
  const std::size_t last = size - 32;
  const unsigned special = mask_of(special_bytes(bytes + last)) >> (run - last);
  return special != 0 ? run + first(special) : size;
}

}  // namespace quorval
