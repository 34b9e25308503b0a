// The error code an operation raised, for tests that expect (or rule out) a failure.
#pragma once

#include "base/error_codes.h"

namespace quorval::testing {

inline constexpr ErrorCode kNoFailure = 0;

template <typename Operation>
ErrorCode failure_code(Operation&& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.code;
  }
  return kNoFailure;
}

}  // namespace quorval::testing
