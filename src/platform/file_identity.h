// What tells one file from another whatever names or links lead to it: the device (on Windows
// the volume) it is on, and its number there.
#pragma once

#include <cstdint>
#include <string>

namespace quorval {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  std::uint64_t number_high = 0;  // the rest of a number that takes 128 bits (on Windows)
};

// The identity of the existing file the name leads to; false when it leads to none.
bool file_identity(const std::string& name, FileIdentity& identity);

// The identity of the regular file that standard input reads; false when it reads anything
// else (a terminal, a pipe, a device).
bool standard_input_file_identity(FileIdentity& identity);

// True when both are one file. On Windows a volume told as 0 is one that the system could not
// name (Wine's, for a standard stream it was given), and matches any.
bool same_file(const FileIdentity& first, const FileIdentity& second);

}  // namespace quorval
