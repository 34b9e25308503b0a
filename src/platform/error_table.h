// The shape of each system's table from its own error numbers to the program's codes, and the
// one way a failure is looked up in it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/system_errors.h"

namespace quorval {

// Which files a row speaks for: a failure to read or write means one thing on a disk file and
// another on a character device.
enum class Devices { kAll, kDisks, kCharacterDevices };

// The code for each operation, in the order of FileOperation; kNone leaves the operation to a
// later row.
using Codes = std::array<ErrorCode, kFileOperationCount>;
inline constexpr ErrorCode kNone = 0;

constexpr Codes every(ErrorCode code) {
  Codes codes{};
  codes.fill(code);
  return codes;
}

// What each kind of refusal carries on: open to read, create to write, read, write, close and
// change directory. These are the only rows written an operation at a time; the rest are
// every() of one code.
static_assert(kFileOperationCount == 6, "each kind of refusal below gives one code per operation");
inline constexpr Codes kMissingFile = {kFileNotFound, kPathNotFound, kNone,
                                       kNone,         kNone,         kPathNotFound};
inline constexpr Codes kMissingPath = {kPathNotFound, kPathNotFound, kNone,
                                       kNone,         kNone,         kPathNotFound};
inline constexpr Codes kRefusedName = {kBadFileName, kBadFileName, kNone,
                                       kNone,        kNone,        kPathNotFound};
inline constexpr Codes kDenied = {kPathFileAccessError, kPathFileAccessError, kNone, kNone, kNone,
                                  kPathFileAccessError};
inline constexpr Codes kDirectoryAsFile = {
    kPathFileAccessError, kPathFileAccessError, kNone, kNone, kNone, kNone};
inline constexpr Codes kNoHandle = {kFileNotFound, kTooManyFiles, kNone, kNone, kNone, kNone};
inline constexpr Codes kNoEntry = {kNone, kTooManyFiles, kNone, kNone, kNone, kNone};
inline constexpr Codes kNoRoom = {kNone, kTooManyFiles, kNone, kDiskFull, kDiskFull, kNone};
inline constexpr Codes kNoRoomForData = {kNone, kNone, kNone, kDiskFull, kDiskFull, kNone};
inline constexpr Codes kDeviceFailureOnOpening = {kDeviceIoError, kDeviceIoError, kNone,
                                                  kNone,          kNone,          kDeviceIoError};
inline constexpr Codes kDeviceFailure = {kNone,          kNone,          kDeviceIoError,
                                         kDeviceIoError, kDeviceIoError, kNone};
inline constexpr Codes kAnyFailure = {kFileNotFound,        kTooManyFiles,
                                      kPathFileAccessError, kPathFileAccessError,
                                      kPathFileAccessError, kPathNotFound};

// Both systems keep 0 for "no error", so it can stand for any error in the last rows.
inline constexpr std::int64_t kAnyError = 0;

// One row per system condition. The last rows, for any condition, hold what a failure of an
// operation carries when nothing above names it.
struct ErrorRow {
  std::int64_t error;  // errno on POSIX, a Win32 error code on Windows
  Devices devices;
  Codes code;
};

// True when the table's last row decides every failure that no row above names.
constexpr bool ends_in_catch_all(std::span<const ErrorRow> rows) {
  return !rows.empty() && rows.back().error == kAnyError && rows.back().devices == Devices::kAll &&
         std::ranges::none_of(rows.back().code, [](ErrorCode c) { return c == kNone; });
}

ErrorCode look_up_error(std::span<const ErrorRow> rows, FileOperation operation, std::int64_t error,
                        DeviceKind device);

}  // namespace quorval
