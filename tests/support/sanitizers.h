// Whether this build runs under AddressSanitizer, whose own memory and address space hide a
// program's: the tests of memory skip there.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QUORVAL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVAL_SANITIZED 1
#endif
#endif

namespace quorval::testing {

constexpr bool sanitized() {
#if defined(QUORVAL_SANITIZED)
  return true;
#else
  return false;
#endif
}

}  // namespace quorval::testing
