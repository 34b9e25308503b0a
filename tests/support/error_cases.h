// Short names for the rows of each system's table of error cases, and how a failed row names
// itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/system_errors.h"

namespace quorval::testing {

inline constexpr FileOperation kOpen = FileOperation::kOpenToRead;
inline constexpr FileOperation kCreate = FileOperation::kCreateToWrite;
inline constexpr FileOperation kRead = FileOperation::kRead;
inline constexpr FileOperation kWrite = FileOperation::kWrite;
inline constexpr FileOperation kClose = FileOperation::kClose;
inline constexpr FileOperation kChdir = FileOperation::kChangeDirectory;
inline constexpr DeviceKind kDisk = DeviceKind::kDisk;
inline constexpr DeviceKind kTty = DeviceKind::kCharacterDevice;

// "cannot write: ENOSPC on a disk": the operation, the system's error as the caller names it,
// the device.
inline std::string error_case_name(FileOperation operation, std::string_view error,
                                   DeviceKind device) {
  return std::string(action_of(operation)) + ": " + std::string(error) +
         (device == kTty ? " on a character device" : " on a disk");
}

}  // namespace quorval::testing
