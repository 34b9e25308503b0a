// plain_run 32 bytes at a time, for the processors that have AVX2; built with the instruction
// set that the rest of the program does not assume, so it calls nothing inline that others
// share.
#include <immintrin.h>

#include "convert/plain_runs.h"

namespace quorval {

namespace {

unsigned special_bytes(const unsigned char* at) {
  const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i special = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(chunk, _mm256_setzero_si256()),
                      _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(0x0A))),
      _mm256_or_si256(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(0x0D)),
                      _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(0x1A))));
  return static_cast<unsigned>(_mm256_movemask_epi8(special));
}

}  // namespace

std::size_t avx2_plain_run(const unsigned char* bytes, std::size_t size) {
  if (size < 32) return stepwise_plain_run(bytes, size);
  std::size_t run = 0;
  for (; run + 32 <= size; run += 32) {
    const unsigned special = special_bytes(bytes + run);
    if (special != 0) return run + static_cast<std::size_t>(__builtin_ctz(special));
  }
  if (run == size) return run;
  // The rest in one last chunk that ends with the bytes, less the part already looked at.
  const std::size_t last = size - 32;
  const unsigned special = special_bytes(bytes + last) >> (run - last);
  return special != 0 ? run + static_cast<std::size_t>(__builtin_ctz(special)) : size;
}

}  // namespace quorval
