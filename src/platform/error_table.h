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

inline constexpr std::size_t kOperationCount =
    static_cast<std::size_t>(FileOperation::kChangeDirectory) + 1;

// The code for each operation, in the order of FileOperation; kNone leaves the operation to a
// later row.
using Codes = std::array<ErrorCode, kOperationCount>;
inline constexpr ErrorCode kNone = 0;

constexpr Codes every(ErrorCode code) {
  Codes codes{};
  codes.fill(code);
  return codes;
}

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

ErrorCode look_up_error(std::span<const ErrorRow> rows, FileOperation operation,
                        std::int64_t error, DeviceKind device);

}  // namespace quorval
