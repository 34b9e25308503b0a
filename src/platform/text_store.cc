/*
 * Only counts bytes against a capacity; it holds no text itself.
 */
#include "platform/text_store.h"

#include "platform/error_codes.h"

namespace quorval {

void claim_text_space(TextStore& store, std::size_t n) {
  // Comparing with the remaining room avoids a sum that could wrap.
  if (n > store.capacity - store.used) raise_error(kOutOfStringSpace);
  store.used += n;
}

void release_text_space(TextStore& store, std::size_t n) {
  store.used = n > store.used ? 0 : store.used - n;
}

}  // namespace quorval
