#include "platform/system_errors.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/error_table.h"

namespace quorval {

namespace {

static_assert(EWOULDBLOCK == EAGAIN, "the EAGAIN row stands for both");

constexpr ErrorRow kErrorTable[] = {
    //                               open to read     create to write  read  write  close  chdir
    // A missing file reads as 53; the opener makes it 76 when the directory part is missing.
    {ENOENT, Devices::kAll, {kFileNotFound, kPathNotFound, kNone, kNone, kNone, kPathNotFound}},
    {ENOTDIR, Devices::kAll, {kPathNotFound, kPathNotFound, kNone, kNone, kNone, kPathNotFound}},
    {ELOOP, Devices::kAll, {kPathNotFound, kPathNotFound, kNone, kNone, kNone, kPathNotFound}},
    {ENAMETOOLONG, Devices::kAll, {kBadFileName, kBadFileName, kNone, kNone, kNone, kPathNotFound}},
    // Access denied, and a directory opened as a file. Once open, a refusal to read or write is
    // a failure of the medium like any other (75 on a disk, 57 on a device).
    {EACCES, Devices::kAll,
     {kPathFileAccessError, kPathFileAccessError, kNone, kNone, kNone, kPathFileAccessError}},
    {EPERM, Devices::kAll,
     {kPathFileAccessError, kPathFileAccessError, kNone, kNone, kNone, kPathFileAccessError}},
    {EISDIR, Devices::kAll, {kPathFileAccessError, kPathFileAccessError, kNone, kNone, kNone, kNone}},
    // Lock and sharing refusals, and a write-protected medium.
    {EAGAIN, Devices::kAll,
     {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
      kPermissionDenied, kPermissionDenied}},
    {EBUSY, Devices::kAll,
     {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
      kPermissionDenied, kPermissionDenied}},
    {ETXTBSY, Devices::kAll,
     {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
      kPermissionDenied, kPermissionDenied}},
    {EROFS, Devices::kAll,
     {kPermissionDenied, kPermissionDenied, kPermissionDenied, kPermissionDenied,
      kPermissionDenied, kPermissionDenied}},
    // No free handle: reading knows no code of its own for it, creating does.
    {EMFILE, Devices::kAll, {kFileNotFound, kTooManyFiles, kNone, kNone, kNone, kNone}},
    {ENFILE, Devices::kAll, {kFileNotFound, kTooManyFiles, kNone, kNone, kNone, kNone}},
    // No room: for a new directory entry on creating, for data on writing.
    {ENOSPC, Devices::kAll, {kNone, kTooManyFiles, kNone, kDiskFull, kDiskFull, kNone}},
    {EDQUOT, Devices::kAll, {kNone, kTooManyFiles, kNone, kDiskFull, kDiskFull, kNone}},
    {EFBIG, Devices::kAll, {kNone, kNone, kNone, kDiskFull, kDiskFull, kNone}},
    // Conditions of the drive or device itself, whatever the operation.
    {ENOMEDIUM, Devices::kAll,
     {kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady}},
    {EMEDIUMTYPE, Devices::kAll,
     {kDiskMediaError, kDiskMediaError, kDiskMediaError, kDiskMediaError, kDiskMediaError,
      kDiskMediaError}},
    {ENXIO, Devices::kAll,
     {kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
      kDeviceUnavailable, kDeviceUnavailable}},
    {ENODEV, Devices::kAll,
     {kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
      kDeviceUnavailable, kDeviceUnavailable}},
    // A device that does not answer in time is a character device timing out, or a drive
    // that is not ready.
    {ETIMEDOUT, Devices::kCharacterDevices,
     {kDeviceTimeout, kDeviceTimeout, kDeviceTimeout, kDeviceTimeout, kDeviceTimeout,
      kDeviceTimeout}},
    {ETIMEDOUT, Devices::kDisks,
     {kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady}},
    // An I/O error while opening is the device's own failure; on reading or writing it falls
    // to the rows below.
    {EIO, Devices::kAll, {kDeviceIoError, kDeviceIoError, kNone, kNone, kNone, kDeviceIoError}},
    // Everything else.
    {kAnyError, Devices::kCharacterDevices,
     {kNone, kNone, kDeviceIoError, kDeviceIoError, kDeviceIoError, kNone}},
    {kAnyError, Devices::kAll,
     {kFileNotFound, kTooManyFiles, kPathFileAccessError, kPathFileAccessError,
      kPathFileAccessError, kPathNotFound}},
};

static_assert(ends_in_catch_all(kErrorTable),
              "the last row decides every failure that no row above names");

}  // namespace

ErrorCode error_code_for(FileOperation operation, int system_error, DeviceKind device) {
  return look_up_error(kErrorTable, operation, system_error, device);
}

Failure system_failure(FileOperation operation, int system_error, std::string subject,
                       DeviceKind device) {
  return {error_code_for(operation, system_error, device), std::move(subject),
          std::string(action_of(operation)), std::strerror(system_error)};
}

}  // namespace quorval
