// The system's own handle of an open file, and the two things done with one that the files'
// shared bookkeeping needs from each system.
#pragma once

#include <cstddef>

namespace quorval {

#ifdef _WIN32
using FileHandle = void*;  // a HANDLE
inline constexpr FileHandle kNoFile = nullptr;
#else
using FileHandle = int;  // a file descriptor
inline constexpr FileHandle kNoFile = -1;
#endif

// What one write took, or the system's error; a write that takes nothing is the medium full.
struct Written {
  std::size_t size = 0;
  int error = 0;
};

// Hands bytes to the system once, an interrupted call tried again.
Written write_some(FileHandle file, const unsigned char* bytes, std::size_t size);

// Closes the handle: 0, or the system's error for a close that failed.
int close_file(FileHandle file);

}  // namespace quorval
