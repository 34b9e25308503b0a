#include "platform/system_errors.h"

#include <array>
#include <cerrno>

namespace quorval {

namespace {

// One row per kernel condition: the code it carries for each operation, in the order of
// FileOperation. A zero means "not listed for that operation": the operation's default then holds.
struct ErrorRow {
  int error_number;
  std::array<ErrorCode, 6> code;  // open, create, read, write, close, change directory
};

constexpr ErrorCode kDefault = 0;

constexpr ErrorRow kErrorTable[] = {
    // A missing component is told from a missing file by the caller on opening to read.
    {ENOENT, {kFileNotFound, kPathNotFound, kDefault, kDefault, kDefault, kPathNotFound}},
    {ENOTDIR, {kPathNotFound, kPathNotFound, kDefault, kDefault, kDefault, kPathNotFound}},
    {ELOOP, {kPathNotFound, kPathNotFound, kDefault, kDefault, kDefault, kPathNotFound}},
    {ENAMETOOLONG, {kBadFileName, kBadFileName, kDefault, kDefault, kDefault, kPathNotFound}},
    {EACCES, {kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
              kPathFileAccessError, kPathFileAccessError, kPathFileAccessError}},
    {EPERM, {kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
             kPathFileAccessError, kPathFileAccessError, kPathFileAccessError}},
    {EISDIR, {kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
              kPathFileAccessError, kPathFileAccessError, kPathFileAccessError}},
    // Lock and sharing refusals, and a write-protected medium.
    {EAGAIN, {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
              kPermissionDenied, kPermissionDenied}},
    {EBUSY, {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
             kPermissionDenied, kPermissionDenied}},
    {ETXTBSY, {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
               kPermissionDenied, kPermissionDenied}},
    {EROFS, {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
             kPermissionDenied, kPermissionDenied}},
    // No free handle: reading knows no code of its own for it, creating does.
    {EMFILE, {kFileNotFound, kTooManyFiles, kDefault, kDefault, kDefault, kPathNotFound}},
    {ENFILE, {kFileNotFound, kTooManyFiles, kDefault, kDefault, kDefault, kPathNotFound}},
    // No room: for a new directory entry on creating, for data on writing.
    {ENOSPC, {kFileNotFound, kTooManyFiles, kDefault, kDiskFull, kDiskFull, kPathNotFound}},
    {EDQUOT, {kFileNotFound, kTooManyFiles, kDefault, kDiskFull, kDiskFull, kPathNotFound}},
    {EFBIG, {kFileNotFound, kTooManyFiles, kDefault, kDiskFull, kDiskFull, kPathNotFound}},
    // Conditions of the drive or device itself, whatever the operation.
    {ENOMEDIUM, {kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady,
                 kDiskNotReady}},
    {EMEDIUMTYPE, {kDiskMediaError, kDiskMediaError, kDiskMediaError, kDiskMediaError,
                   kDiskMediaError, kDiskMediaError}},
    {ENXIO, {kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
             kDeviceUnavailable, kDeviceUnavailable}},
    {ENODEV, {kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
              kDeviceUnavailable, kDeviceUnavailable}},
    {ETIMEDOUT, {kDeviceTimeout, kDeviceTimeout, kDeviceTimeout, kDeviceTimeout,
                 kDeviceTimeout, kDeviceTimeout}},
};

ErrorCode default_code(FileOperation operation, DeviceKind device) {
  switch (operation) {
    case FileOperation::kOpenToRead:
      return kFileNotFound;
    case FileOperation::kCreateToWrite:
      return kTooManyFiles;
    case FileOperation::kChangeDirectory:
      return kPathNotFound;
    case FileOperation::kRead:
    case FileOperation::kWrite:
    case FileOperation::kClose:
      break;
  }
  return device == DeviceKind::kCharacterDevice ? kDeviceIoError : kPathFileAccessError;
}

}  // namespace

ErrorCode error_code_for(FileOperation operation, int error_number, DeviceKind device) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.error_number != error_number) continue;
    const ErrorCode code = row.code[static_cast<std::size_t>(operation)];
    if (code != kDefault) return code;
    break;
  }
  return default_code(operation, device);
}

void raise_system_error(FileOperation operation, int error_number, DeviceKind device) {
  raise_error(error_code_for(operation, error_number, device));
}

}  // namespace quorval
