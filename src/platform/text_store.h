// One bounded store for every text a run holds, so that no input can exhaust memory.
#pragma once

#include <cstddef>

namespace quorval {

inline constexpr std::size_t kTextStoreCapacity = 16u * 1024u * 1024u;

struct TextStore {
  std::size_t capacity = kTextStoreCapacity;
  std::size_t used = 0;
};

// Claims room for n more bytes of text; raises kOutOfStringSpace when the store would overflow.
void claim_text_space(TextStore& store, std::size_t n);
void release_text_space(TextStore& store, std::size_t n);

}  // namespace quorval
