// The runs of a screen file's bytes that only join the line they are in: all but NUL, LF, CR
// and Ctrl-Z, which the line rules read one at a time.
#pragma once

#include <cstddef>

#include "convert/vector_widths.h"

namespace quorval {

// How many bytes from the start are none of those four.
std::size_t plain_run(const unsigned char* bytes, std::size_t size);

using PlainRun = std::size_t (*)(const unsigned char* bytes, std::size_t size);

// The widths plain_run reads in.
std::size_t stepwise_plain_run(const unsigned char* bytes, std::size_t size);
#if defined(__SSE2__)
std::size_t sse2_plain_run(const unsigned char* bytes, std::size_t size);
#endif
#if defined(QUORVAL_AVX2)
std::size_t avx2_plain_run(const unsigned char* bytes, std::size_t size);
#endif

ReadingWidths<PlainRun> plain_run_readings();

}  // namespace quorval
