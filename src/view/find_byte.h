// A byte searched for along a row of pixels, as a flood fill searches each row it takes for its
// border.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorval::view {

// The first of the `size` bytes from `bytes` that is `wanted`, or nullptr: sixteen at a time
// where the processor compares that many at once. Not the C library's memchr, which on Windows
// (as Wine has it) compares one at a time and made fills there several times slower.
const std::uint8_t* find_byte(const std::uint8_t* bytes, std::size_t size, std::uint8_t wanted);

// The last of them that is `wanted`, or nullptr, the same way: as a fill looks back along a row
// for where a run begins.
const std::uint8_t* find_last_byte(const std::uint8_t* bytes, std::size_t size,
                                   std::uint8_t wanted);

}  // namespace quorval::view
