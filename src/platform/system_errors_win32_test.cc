/*
 * Checks the Windows table behind error_code_for without touching a file or device: the Win32
 * error numbers are passed in directly. One test walks a list of cases, each giving an operation,
 * an error, a kind of device and the code expected; the cases share no state, so their order is
 * free. Together they cover rows that answer for every operation and rows that leave some
 * operations to the catch-all rows.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/system_errors.h"
#include "support/error_cases.h"

namespace quorval {
namespace {

using namespace testing;

TEST(Win32ErrorCodeFor, EachErrorOnEachOperation) {
  struct Case {
    FileOperation operation;
    // error_code_for takes an int, so the value is cast at the call and turned back into a DWORD
    // for the lookup; the round trip leaves it unchanged.
    DWORD error;
    // Changes the result only for the timeouts and the catch-all rows: ERROR_SEM_TIMEOUT gives
    // kDeviceTimeout on kTty but kDiskNotReady on kDisk.
    DeviceKind device;
    ErrorCode code;
  };
  // An error can appear several times because the operation picks the code: ERROR_DISK_FULL is
  // kTooManyFiles on creating but kDiskFull on writing. ERROR_FILE_NOT_FOUND on reading has a row
  // that leaves reading open, so the lookup falls through to the last row and gives
  // kPathFileAccessError.
  const Case cases[] = {
      // The old platform's own numbers.
      {kOpen, ERROR_FILE_NOT_FOUND, kDisk, kFileNotFound},
      {kCreate, ERROR_FILE_NOT_FOUND, kDisk, kPathNotFound},
      {kChdir, ERROR_FILE_NOT_FOUND, kDisk, kPathNotFound},
      {kOpen, ERROR_PATH_NOT_FOUND, kDisk, kPathNotFound},
      {kCreate, ERROR_PATH_NOT_FOUND, kDisk, kPathNotFound},
      {kChdir, ERROR_PATH_NOT_FOUND, kDisk, kPathNotFound},
      {kOpen, ERROR_TOO_MANY_OPEN_FILES, kDisk, kFileNotFound},
      {kCreate, ERROR_TOO_MANY_OPEN_FILES, kDisk, kTooManyFiles},
      {kOpen, ERROR_ACCESS_DENIED, kDisk, kPathFileAccessError},
      {kCreate, ERROR_ACCESS_DENIED, kDisk, kPathFileAccessError},
      {kChdir, ERROR_ACCESS_DENIED, kDisk, kPathFileAccessError},
      {kOpen, ERROR_INVALID_DRIVE, kDisk, kDeviceUnavailable},
      {kChdir, ERROR_INVALID_DRIVE, kDisk, kDeviceUnavailable},
      {kCreate, ERROR_WRITE_PROTECT, kDisk, kLockedOrWriteProtected},
      {kWrite, ERROR_WRITE_PROTECT, kDisk, kLockedOrWriteProtected},
      {kOpen, ERROR_NOT_READY, kDisk, kDiskNotReady},
      {kChdir, ERROR_NOT_READY, kDisk, kDiskNotReady},
      {kOpen, ERROR_SHARING_VIOLATION, kDisk, kLockedOrWriteProtected},
      {kCreate, ERROR_SHARING_VIOLATION, kDisk, kLockedOrWriteProtected},
      {kRead, ERROR_LOCK_VIOLATION, kDisk, kLockedOrWriteProtected},
      {kWrite, ERROR_LOCK_VIOLATION, kDisk, kLockedOrWriteProtected},
      {kWrite, ERROR_HANDLE_DISK_FULL, kDisk, kDiskFull},
      {kWrite, ERROR_DISK_FULL, kDisk, kDiskFull},
      {kWrite, ERROR_DISK_FULL, kTty, kDiskFull},
      {kClose, ERROR_DISK_FULL, kDisk, kDiskFull},
      {kCreate, ERROR_DISK_FULL, kDisk, kTooManyFiles},
      {kCreate, ERROR_CANNOT_MAKE, kDisk, kTooManyFiles},
      {kOpen, ERROR_INVALID_NAME, kDisk, kBadFileName},
      {kCreate, ERROR_FILENAME_EXCED_RANGE, kDisk, kBadFileName},
      {kChdir, ERROR_INVALID_NAME, kDisk, kPathNotFound},
      {kOpen, ERROR_DIRECTORY, kDisk, kPathNotFound},
      {kChdir, ERROR_DIRECTORY, kDisk, kPathNotFound},
      // The faults a device reports, on a disk as on a character device.
      {kRead, ERROR_CRC, kDisk, kDeviceIoError},
      {kRead, ERROR_SEEK, kDisk, kDeviceIoError},
      {kWrite, ERROR_WRITE_FAULT, kDisk, kDeviceIoError},
      {kRead, ERROR_READ_FAULT, kTty, kDeviceIoError},
      {kOpen, ERROR_GEN_FAILURE, kDisk, kDeviceIoError},
      {kWrite, ERROR_GEN_FAILURE, kDisk, kDeviceIoError},
      {kOpen, ERROR_SECTOR_NOT_FOUND, kDisk, kDeviceIoError},
      {kOpen, ERROR_NOT_DOS_DISK, kDisk, kDiskMediaError},
      {kRead, ERROR_UNRECOGNIZED_MEDIA, kDisk, kDiskMediaError},
      {kWrite, ERROR_OUT_OF_PAPER, kTty, kOutOfPaper},
      {kWrite, ERROR_SEM_TIMEOUT, kTty, kDeviceTimeout},
      {kRead, ERROR_SEM_TIMEOUT, kDisk, kDiskNotReady},
      {kOpen, ERROR_BAD_UNIT, kDisk, kDeviceUnavailable},
      // Once open, a refused read or write is the medium's failure.
      {kRead, ERROR_ACCESS_DENIED, kDisk, kPathFileAccessError},
      {kWrite, ERROR_ACCESS_DENIED, kTty, kDeviceIoError},
      // Everything else: each operation's own code.
      {kOpen, ERROR_INVALID_PARAMETER, kDisk, kFileNotFound},
      {kCreate, ERROR_INVALID_PARAMETER, kDisk, kTooManyFiles},
      {kRead, ERROR_INVALID_PARAMETER, kDisk, kPathFileAccessError},
      {kWrite, ERROR_BROKEN_PIPE, kTty, kDeviceIoError},
      {kClose, ERROR_INVALID_HANDLE, kDisk, kPathFileAccessError},
      {kChdir, ERROR_INVALID_PARAMETER, kDisk, kPathNotFound},
      {kRead, ERROR_FILE_NOT_FOUND, kDisk, kPathFileAccessError},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows each wrong case. They would
    // all report this same source line, hence the case name in the message, with "Win32 error 23"
    // for ERROR_CRC.
    EXPECT_EQ(error_code_for(c.operation, static_cast<int>(c.error), c.device), c.code)
        << testing::error_case_name(c.operation, "Win32 error " + std::to_string(c.error),
                                    c.device);
  }
}

}  // namespace
}  // namespace quorval
