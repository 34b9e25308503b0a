// The error codes that every failure carries to the error trap, and the one way to raise them.
#pragma once

#include <cstdint>
#include <string>

namespace quorval {

using ErrorCode = std::int16_t;

inline constexpr ErrorCode kIllegalFunctionCall = 5;
inline constexpr ErrorCode kOutOfStringSpace = 14;
inline constexpr ErrorCode kDeviceTimeout = 24;
inline constexpr ErrorCode kOutOfPaper = 27;
inline constexpr ErrorCode kBadFileNameOrNumber = 52;
inline constexpr ErrorCode kFileNotFound = 53;
inline constexpr ErrorCode kDeviceIoError = 57;
inline constexpr ErrorCode kDiskFull = 61;
inline constexpr ErrorCode kInputPastEndOfFile = 62;
inline constexpr ErrorCode kBadFileName = 64;
inline constexpr ErrorCode kTooManyFiles = 67;
inline constexpr ErrorCode kDeviceUnavailable = 68;
inline constexpr ErrorCode kLockedOrWriteProtected = 70;
inline constexpr ErrorCode kDiskNotReady = 71;
inline constexpr ErrorCode kDiskMediaError = 72;
inline constexpr ErrorCode kPathFileAccessError = 75;
inline constexpr ErrorCode kPathNotFound = 76;

// A failure abandons the operation that met it; only run_program catches it, to hand it
// to the error trap. Beside the code it carries what the diagnostic on standard error says.
struct Failure {
  ErrorCode code;
  std::string subject = {};  // the file or directory as the program resolved it, if any
  std::string action = {};   // what was being done ("cannot open"), unless the reason says it
  std::string reason = {};   // the system's own reason, or the program's rule
  std::string hint = {};     // what to do about a known trap, if the failure is one
};

// A failure of the program's own rules; the system's refusals go through raise_system_error.
[[noreturn]] inline void raise_error(Failure failure) { throw failure; }

// What the run reports when the system cannot give it the memory even its bounded texts need.
inline Failure out_of_memory() { return {.code = kOutOfStringSpace, .reason = "out of memory"}; }

}  // namespace quorval
