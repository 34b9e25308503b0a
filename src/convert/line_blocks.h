// The ways a line's columns are counted, for line_columns to choose from and for the tests to
// hold against one another: byte by byte, which reads any line, and 64 bytes at a time as bit
// masks made with 16- or 32-byte vectors, which give kReadStepwise for a line they cannot read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/vector_widths.h"

namespace quorval {

// What a block reading gives for a line that it cannot read: one where an escape hides
// another, or is cut short by the line's end.
inline constexpr std::size_t kReadStepwise = SIZE_MAX;

using ColumnReading = std::size_t (*)(const unsigned char* line, std::size_t size);

std::size_t stepwise_columns(const unsigned char* line, std::size_t size);
#if defined(__SSE2__)
std::size_t sse2_block_columns(const unsigned char* line, std::size_t size);
#endif
#if defined(QUORVAL_AVX2)
std::size_t avx2_block_columns(const unsigned char* line, std::size_t size);
#endif

ReadingWidths<ColumnReading> column_readings();

}  // namespace quorval
