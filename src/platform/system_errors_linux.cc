#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/error_table.h"
#include "platform/system_errors.h"

namespace quorval {

namespace {

static_assert(EWOULDBLOCK == EAGAIN, "the EAGAIN row stands for both");

constexpr ErrorRow kErrorTable[] = {
    // A missing file reads as 53; the opener makes it 76 when the directory part is missing.
    {ENOENT, Devices::kAll, kMissingFile},
    {ENOTDIR, Devices::kAll, kMissingPath},
    {ELOOP, Devices::kAll, kMissingPath},
    {ENAMETOOLONG, Devices::kAll, kRefusedName},
    // Access denied, and a directory opened as a file. Once open, a refusal to read or write is
    // a failure of the medium like any other (75 on a disk, 57 on a device).
    {EACCES, Devices::kAll, kDenied},
    {EPERM, Devices::kAll, kDenied},
    {EISDIR, Devices::kAll, kDirectoryAsFile},
    // Lock and sharing refusals, and a write-protected medium.
    {EAGAIN, Devices::kAll, every(kLockedOrWriteProtected)},
    {EBUSY, Devices::kAll, every(kLockedOrWriteProtected)},
    {ETXTBSY, Devices::kAll, every(kLockedOrWriteProtected)},
    {EROFS, Devices::kAll, every(kLockedOrWriteProtected)},
    // No free handle: reading knows no code of its own for it, creating does.
    {EMFILE, Devices::kAll, kNoHandle},
    {ENFILE, Devices::kAll, kNoHandle},
    // No room: for a new directory entry on creating, for data on writing.
    {ENOSPC, Devices::kAll, kNoRoom},
    {EDQUOT, Devices::kAll, kNoRoom},
    {EFBIG, Devices::kAll, kNoRoomForData},
    // Conditions of the drive or device itself, whatever the operation.
    {ENOMEDIUM, Devices::kAll, every(kDiskNotReady)},
    {EMEDIUMTYPE, Devices::kAll, every(kDiskMediaError)},
    {ENXIO, Devices::kAll, every(kDeviceUnavailable)},
    {ENODEV, Devices::kAll, every(kDeviceUnavailable)},
    // A device that does not answer in time is a character device timing out, or a drive
    // that is not ready.
    {ETIMEDOUT, Devices::kCharacterDevices, every(kDeviceTimeout)},
    {ETIMEDOUT, Devices::kDisks, every(kDiskNotReady)},
    // An I/O error while opening is the device's own failure; on reading or writing it falls
    // to the rows below.
    {EIO, Devices::kAll, kDeviceFailureOnOpening},
    // Everything else.
    {kAnyError, Devices::kCharacterDevices, kDeviceFailure},
    {kAnyError, Devices::kAll, kAnyFailure},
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
