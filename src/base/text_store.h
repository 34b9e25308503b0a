// One bounded store for every text a run holds, so that no input can exhaust memory.
#pragma once

#include <cstddef>
#include <string>

#include "base/error_codes.h"

namespace quorval {

inline constexpr std::size_t kTextStoreCapacity = 16u * 1024u * 1024u;

struct TextStore {
  std::size_t capacity = kTextStoreCapacity;
  std::size_t used = 0;
};

// Claims room for n more bytes of text; raises kOutOfStringSpace when the store would overflow.
inline void claim_text_space(TextStore& store, std::size_t n) {
  if (n > store.capacity - store.used) {
    raise_error(
        {.code = kOutOfStringSpace,
         .reason = "the texts of the run pass " + std::to_string(store.capacity) + " bytes"});
  }
  store.used += n;
}

inline void release_text_space(TextStore& store, std::size_t n) {
  store.used = n > store.used ? 0 : store.used - n;
}

}  // namespace quorval
