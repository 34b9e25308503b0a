// What the system reports, turned into the error codes the program shows; each system keeps
// its own table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "base/error_codes.h"

namespace quorval {

// The operations on files and directories whose failures each system's table tells apart.
enum class FileOperation {
  kOpenToRead,
  kCreateToWrite,
  kRead,
  kWrite,
  kClose,
  kChangeDirectory,
  kCount,  // not an operation: how many there are
};
inline constexpr std::size_t kFileOperationCount = static_cast<std::size_t>(FileOperation::kCount);

// A read or write failure means one thing on a disk file and another on a character device.
enum class DeviceKind { kDisk, kCharacterDevice };

// system_error is the system's own number for what went wrong (errno on POSIX).
ErrorCode error_code_for(FileOperation operation, int system_error,
                         DeviceKind device = DeviceKind::kDisk);

// What a diagnostic says was being done.
inline constexpr std::array<std::string_view, kFileOperationCount> kActions = {
    "cannot open",  "cannot create", "cannot read",
    "cannot write", "cannot close",  "cannot change into"};
static_assert(std::ranges::none_of(kActions, &std::string_view::empty),
              "every file operation has its action");
constexpr std::string_view action_of(FileOperation operation) {
  return kActions[static_cast<std::size_t>(operation)];
}

// The failure of the operation: the code of the table, the subject (the name as the program
// resolved it), what was being done and the system's own reason.
Failure system_failure(FileOperation operation, int system_error, std::string subject,
                       DeviceKind device = DeviceKind::kDisk);

[[noreturn]] inline void raise_system_error(FileOperation operation, int system_error,
                                            std::string subject,
                                            DeviceKind device = DeviceKind::kDisk) {
  raise_error(system_failure(operation, system_error, std::move(subject), device));
}

}  // namespace quorval
