// The runs of a screen file's bytes that only join the line they are in: all but NUL, LF, CR
// and Ctrl-Z, which the line rules read one at a time.
#pragma once

#include <cstddef>

namespace quorval {

// How many bytes from the start are none of those four, found 16 bytes at a time where the
// build has 16-byte vectors.
std::size_t plain_run(const unsigned char* bytes, std::size_t size);

// The same a byte at a time, for the tests to hold plain_run against.
std::size_t stepwise_plain_run(const unsigned char* bytes, std::size_t size);

}  // namespace quorval
