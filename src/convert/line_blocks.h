// The ways a line's columns are counted, for line_columns to choose from and for the tests to
// hold against one another: byte by byte, which reads any line, and 64 bytes at a time as bit
// masks, made with the 16-byte vectors of every x86-64 or, where the processor has them, the
// 32-byte ones.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorval {

// What a block reading gives for a line that it cannot read: one where an escape hides
// another, or is cut short by the line's end.
inline constexpr std::size_t kReadStepwise = SIZE_MAX;

std::size_t stepwise_columns(const unsigned char* line, std::size_t size);

#if defined(__SSE2__)
std::size_t sse2_block_columns(const unsigned char* line, std::size_t size);
#endif

#if defined(QUORVAL_AVX2)
std::size_t avx2_block_columns(const unsigned char* line, std::size_t size);
#endif

}  // namespace quorval
