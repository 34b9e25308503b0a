/*
 * Finds the program's code for a system error by walking a table from the top, so the first row
 * that applies and has a code for the operation wins.
 */
#include "platform/error_table.h"

namespace quorval {

namespace {

bool row_applies(const ErrorRow& row, std::int64_t error, DeviceKind device) {
  if (row.error != error && row.error != kAnyError) return false;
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

ErrorCode look_up_error(std::span<const ErrorRow> rows, FileOperation operation, std::int64_t error,
                        DeviceKind device) {
  const auto column = static_cast<std::size_t>(operation);
  // The last row is held back as the answer for everything else; rows must not be empty, or size()
  // - 1 wraps round.
  for (const ErrorRow& row : rows.first(rows.size() - 1)) {
    if (row_applies(row, error, device) && row.code[column] != kNone) return row.code[column];
  }
  return rows.back().code[column];
}

}  // namespace quorval
