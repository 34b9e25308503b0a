// What the Windows implementations share beyond the platform's own headers.
#pragma once

#include <windows.h>

#include "platform/process.h"

namespace quorval {

inline HANDLE handle_of(StandardStream stream) {
  static constexpr DWORD kIds[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return GetStdHandle(kIds[static_cast<int>(stream)]);
}

}  // namespace quorval
