#include "platform/system_errors_win32.h"

#include <windows.h>

#include <string>
#include <utility>

#include "platform/error_table.h"
#include "platform/system_errors.h"

namespace quorval {

namespace {

constexpr ErrorRow kErrorTable[] = {
    // Not found: the file, or a directory on the way to it.
    {ERROR_FILE_NOT_FOUND, Devices::kAll, kMissingFile},
    {ERROR_PATH_NOT_FOUND, Devices::kAll, kMissingPath},
    {ERROR_DIRECTORY, Devices::kAll, kMissingPath},
    {ERROR_BAD_NETPATH, Devices::kAll, kMissingPath},
    {ERROR_BAD_NET_NAME, Devices::kAll, kMissingPath},
    // Names the file system will not take; as a directory to be made current, not found.
    {ERROR_INVALID_NAME, Devices::kAll, kRefusedName},
    {ERROR_FILENAME_EXCED_RANGE, Devices::kAll, kRefusedName},
    {ERROR_BAD_PATHNAME, Devices::kAll, kRefusedName},
    {ERROR_BUFFER_OVERFLOW, Devices::kAll, kRefusedName},
    // A read-only file, a directory opened as a file. Once open, a refused read or write is a
    // failure of the medium like any other.
    {ERROR_ACCESS_DENIED, Devices::kAll, kDenied},
    {ERROR_CANT_ACCESS_FILE, Devices::kAll, kDenied},
    // No free handle: reading knows no code of its own for it, creating does.
    {ERROR_TOO_MANY_OPEN_FILES, Devices::kAll, kNoHandle},
    // No room: for a new directory entry on creating, for data on writing.
    {ERROR_CANNOT_MAKE, Devices::kAll, kNoEntry},
    {ERROR_HANDLE_DISK_FULL, Devices::kAll, kNoRoom},
    {ERROR_DISK_FULL, Devices::kAll, kNoRoom},
    // Sharing and lock violations, and a write-protected medium, whatever the step.
    {ERROR_SHARING_VIOLATION, Devices::kAll, every(kLockedOrWriteProtected)},
    {ERROR_LOCK_VIOLATION, Devices::kAll, every(kLockedOrWriteProtected)},
    {ERROR_USER_MAPPED_FILE, Devices::kAll, every(kLockedOrWriteProtected)},
    {ERROR_WRITE_PROTECT, Devices::kAll, every(kLockedOrWriteProtected)},
    // The drive or device itself.
    {ERROR_INVALID_DRIVE, Devices::kAll, every(kDeviceUnavailable)},
    {ERROR_BAD_UNIT, Devices::kAll, every(kDeviceUnavailable)},
    {ERROR_DEV_NOT_EXIST, Devices::kAll, every(kDeviceUnavailable)},
    {ERROR_DEVICE_NOT_CONNECTED, Devices::kAll, every(kDeviceUnavailable)},
    {ERROR_NOT_READY, Devices::kAll, every(kDiskNotReady)},
    {ERROR_NO_MEDIA_IN_DRIVE, Devices::kAll, every(kDiskNotReady)},
    {ERROR_WRONG_DISK, Devices::kAll, every(kDiskNotReady)},
    {ERROR_NOT_DOS_DISK, Devices::kAll, every(kDiskMediaError)},
    {ERROR_UNRECOGNIZED_VOLUME, Devices::kAll, every(kDiskMediaError)},
    {ERROR_UNRECOGNIZED_MEDIA, Devices::kAll, every(kDiskMediaError)},
    {ERROR_OUT_OF_PAPER, Devices::kAll, every(kOutOfPaper)},
    // A device that does not answer in time is a character device timing out, or a drive
    // that is not ready.
    {ERROR_SEM_TIMEOUT, Devices::kCharacterDevices, every(kDeviceTimeout)},
    {ERROR_SEM_TIMEOUT, Devices::kDisks, every(kDiskNotReady)},
    {ERROR_TIMEOUT, Devices::kCharacterDevices, every(kDeviceTimeout)},
    {ERROR_TIMEOUT, Devices::kDisks, every(kDiskNotReady)},
    // The faults a device reports, a disk's as any other's.
    {ERROR_CRC, Devices::kAll, every(kDeviceIoError)},
    {ERROR_SEEK, Devices::kAll, every(kDeviceIoError)},
    {ERROR_SECTOR_NOT_FOUND, Devices::kAll, every(kDeviceIoError)},
    {ERROR_WRITE_FAULT, Devices::kAll, every(kDeviceIoError)},
    {ERROR_READ_FAULT, Devices::kAll, every(kDeviceIoError)},
    {ERROR_GEN_FAILURE, Devices::kAll, every(kDeviceIoError)},
    {ERROR_BAD_COMMAND, Devices::kAll, every(kDeviceIoError)},
    {ERROR_BAD_LENGTH, Devices::kAll, every(kDeviceIoError)},
    {ERROR_IO_DEVICE, Devices::kAll, every(kDeviceIoError)},
    // Everything else.
    {kAnyError, Devices::kCharacterDevices, kDeviceFailure},
    {kAnyError, Devices::kAll, kAnyFailure},
};

static_assert(ends_in_catch_all(kErrorTable),
              "the last row decides every failure that no row above names");

}  // namespace

ErrorCode error_code_for(FileOperation operation, int system_error, DeviceKind device) {
  return look_up_error(kErrorTable, operation, static_cast<DWORD>(system_error), device);
}

std::string system_reason(DWORD error) {
  char text[512];
  DWORD size = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                              error, 0, text, sizeof text, nullptr);
  while (size > 0 && (text[size - 1] == '\r' || text[size - 1] == '\n' || text[size - 1] == '.' ||
                      text[size - 1] == ' ')) {
    --size;
  }
  if (size == 0) return "Windows error " + std::to_string(error);
  return std::string(text, size);
}

Failure system_failure(FileOperation operation, int system_error, std::string subject,
                       DeviceKind device) {
  return {error_code_for(operation, system_error, device), std::move(subject),
          std::string(action_of(operation)), system_reason(static_cast<DWORD>(system_error))};
}

}  // namespace quorval
