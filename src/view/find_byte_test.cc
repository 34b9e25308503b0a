#include "view/find_byte.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorval::view {
namespace {

// The byte at every place of rows long enough for several chunks, after bytes one off it on
// either side, and in none: the first one is found, and only within the size.
TEST(FindByte, FindsTheFirstWithinTheSize) {
  for (std::size_t size = 0; size <= 70; ++size) {
    std::vector<std::uint8_t> row(size + 1, 0x40);
    for (std::size_t i = 0; i < size; i += 3) row[i] = i % 2 ? 0x3F : 0x41;
    row[size] = 0x0E;  // just past the end
    EXPECT_EQ(find_byte(row.data(), size, 0x0E), nullptr) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::vector<std::uint8_t> with = row;
      with[at] = 0x0E;
      if (at + 1 < size) with[size - 1] = 0x0E;
      EXPECT_EQ(find_byte(with.data(), size, 0x0E), with.data() + at) << size << " at " << at;
    }
  }
}

// The same backwards: the last one is found, and nothing before the bytes.
TEST(FindByte, FindsTheLastWithinTheSize) {
  for (std::size_t size = 0; size <= 70; ++size) {
    std::vector<std::uint8_t> row(size + 1, 0x40);
    for (std::size_t i = 1; i <= size; i += 3) row[i] = i % 2 ? 0x3F : 0x41;
    row[0] = 0x0E;  // just before the start
    EXPECT_EQ(find_last_byte(row.data() + 1, size, 0x0E), nullptr) << size;
    for (std::size_t at = 1; at <= size; ++at) {
      std::vector<std::uint8_t> with = row;
      with[at] = 0x0E;
      if (at > 1) with[1] = 0x0E;
      EXPECT_EQ(find_last_byte(with.data() + 1, size, 0x0E), with.data() + at)
          << size << " at " << at;
    }
  }
}

}  // namespace
}  // namespace quorval::view
