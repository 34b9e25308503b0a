// What the kernel reports, turned into the error codes the program shows.
#pragma once

#include "platform/error_codes.h"

namespace quorval {

enum class FileOperation {
  kOpenToRead,
  kCreateToWrite,
  kRead,
  kWrite,
  kClose,
  kChangeDirectory,
};

// A read or write failure means one thing on a disk file and another on a character device.
enum class DeviceKind { kDisk, kCharacterDevice };

ErrorCode error_code_for(FileOperation operation, int error_number,
                         DeviceKind device = DeviceKind::kDisk);

// Raises the code for what the kernel reported; errno as set by the failed call.
[[noreturn]] void raise_system_error(FileOperation operation, int error_number,
                                     DeviceKind device = DeviceKind::kDisk);

}  // namespace quorval
