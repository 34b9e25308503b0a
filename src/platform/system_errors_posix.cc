#include "platform/system_errors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

namespace quorval {

namespace {

// Which files a row speaks for: a failure to read or write means one thing on a disk file and
// another on a character device.
enum class Devices { kAll, kDisks, kCharacterDevices };

constexpr std::size_t kOperationCount = static_cast<std::size_t>(FileOperation::kChangeDirectory) + 1;

// One row per kernel condition, with the code it carries for each operation in the order of
// FileOperation. kNone leaves the operation to a later row; the last rows, for any condition,
// hold what a failure of an operation carries when nothing above names it.
struct ErrorRow {
  int error_number;
  Devices devices;
  std::array<ErrorCode, kOperationCount> code;
};

constexpr int kAnyError = 0;
constexpr ErrorCode kNone = 0;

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

constexpr std::span<const ErrorRow> kRows(kErrorTable);
static_assert(kRows.back().error_number == kAnyError && kRows.back().devices == Devices::kAll &&
                  std::ranges::none_of(kRows.back().code, [](ErrorCode c) { return c == kNone; }),
              "the last row decides every failure that no row above names");

bool row_applies(const ErrorRow& row, int error_number, DeviceKind device) {
  if (row.error_number != error_number && row.error_number != kAnyError) return false;
  switch (row.devices) {
    case Devices::kAll:
      return true;
    case Devices::kDisks:
      return device == DeviceKind::kDisk;
    case Devices::kCharacterDevices:
      return device == DeviceKind::kCharacterDevice;
  }
  return false;
}

}  // namespace

ErrorCode error_code_for(FileOperation operation, int system_error, DeviceKind device) {
  const auto column = static_cast<std::size_t>(operation);
  for (const ErrorRow& row : kRows.first(kRows.size() - 1)) {
    if (row_applies(row, system_error, device) && row.code[column] != kNone) {
      return row.code[column];
    }
  }
  return kRows.back().code[column];
}

Failure system_failure(FileOperation operation, int system_error, std::string subject,
                       DeviceKind device) {
  return {error_code_for(operation, system_error, device), std::move(subject),
          std::string(action_of(operation)), std::strerror(system_error)};
}

}  // namespace quorval
