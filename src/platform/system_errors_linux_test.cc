#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/system_errors.h"
#include "support/error_cases.h"

namespace quorval {
namespace {

using namespace testing;

TEST(ErrorCodeFor, EachConditionOnEachOperation) {
  struct Case {
    FileOperation operation;
    int error_number;
    DeviceKind device;
    ErrorCode code;
  };
  const Case cases[] = {
      // Not found: a file, or a directory on the way to it.
      {kOpen, ENOENT, kDisk, kFileNotFound},
      {kCreate, ENOENT, kDisk, kPathNotFound},
      {kChdir, ENOENT, kDisk, kPathNotFound},
      {kOpen, ENOTDIR, kDisk, kPathNotFound},
      {kCreate, ENOTDIR, kDisk, kPathNotFound},
      {kChdir, ENOTDIR, kDisk, kPathNotFound},
      {kOpen, ENAMETOOLONG, kDisk, kBadFileName},
      {kCreate, ENAMETOOLONG, kDisk, kBadFileName},
      {kChdir, ENAMETOOLONG, kDisk, kPathNotFound},
      // Access denied, a directory opened as a file.
      {kOpen, EACCES, kDisk, kPathFileAccessError},
      {kCreate, EACCES, kDisk, kPathFileAccessError},
      {kChdir, EACCES, kDisk, kPathFileAccessError},
      {kCreate, EPERM, kDisk, kPathFileAccessError},
      {kCreate, EISDIR, kDisk, kPathFileAccessError},
      // Once open, a refused read or write is the medium's failure.
      {kRead, EACCES, kDisk, kPathFileAccessError},
      {kRead, EPERM, kTty, kDeviceIoError},
      // Lock and sharing refusals and a write-protected medium, whatever the step.
      {kOpen, EAGAIN, kDisk, kLockedOrWriteProtected},
      {kRead, EWOULDBLOCK, kDisk, kLockedOrWriteProtected},
      {kWrite, EAGAIN, kTty, kLockedOrWriteProtected},
      {kCreate, EBUSY, kDisk, kLockedOrWriteProtected},
      {kCreate, ETXTBSY, kDisk, kLockedOrWriteProtected},
      {kCreate, EROFS, kDisk, kLockedOrWriteProtected},
      {kChdir, EBUSY, kDisk, kLockedOrWriteProtected},
      // No free handle.
      {kOpen, EMFILE, kDisk, kFileNotFound},
      {kOpen, ENFILE, kDisk, kFileNotFound},
      {kCreate, EMFILE, kDisk, kTooManyFiles},
      {kCreate, ENFILE, kDisk, kTooManyFiles},
      // No room for a new entry, no room for data.
      {kCreate, ENOSPC, kDisk, kTooManyFiles},
      {kCreate, EDQUOT, kDisk, kTooManyFiles},
      {kWrite, ENOSPC, kDisk, kDiskFull},
      {kWrite, ENOSPC, kTty, kDiskFull},
      {kWrite, EDQUOT, kDisk, kDiskFull},
      {kWrite, EFBIG, kDisk, kDiskFull},
      {kClose, ENOSPC, kDisk, kDiskFull},
      {kClose, EDQUOT, kDisk, kDiskFull},
      // The drive or device itself.
      {kOpen, ENOMEDIUM, kDisk, kDiskNotReady},
      {kWrite, ENOMEDIUM, kDisk, kDiskNotReady},
      {kChdir, ENOMEDIUM, kDisk, kDiskNotReady},
      {kOpen, EMEDIUMTYPE, kDisk, kDiskMediaError},
      {kRead, EMEDIUMTYPE, kDisk, kDiskMediaError},
      {kOpen, ENXIO, kTty, kDeviceUnavailable},
      {kCreate, ENODEV, kDisk, kDeviceUnavailable},
      {kRead, ENXIO, kTty, kDeviceUnavailable},
      {kRead, ETIMEDOUT, kTty, kDeviceTimeout},
      {kWrite, ETIMEDOUT, kTty, kDeviceTimeout},
      {kOpen, ETIMEDOUT, kTty, kDeviceTimeout},
      {kRead, ETIMEDOUT, kDisk, kDiskNotReady},
      // An I/O error: the medium's read or write failure on a disk, a device error elsewhere.
      {kRead, EIO, kDisk, kPathFileAccessError},
      {kWrite, EIO, kDisk, kPathFileAccessError},
      {kClose, EIO, kDisk, kPathFileAccessError},
      {kRead, EIO, kTty, kDeviceIoError},
      {kWrite, EIO, kTty, kDeviceIoError},
      {kClose, EIO, kTty, kDeviceIoError},
      {kOpen, EIO, kDisk, kDeviceIoError},
      {kCreate, EIO, kDisk, kDeviceIoError},
      {kChdir, EIO, kDisk, kDeviceIoError},
      // Everything else: each operation's own code.
      {kOpen, EINVAL, kDisk, kFileNotFound},
      {kOpen, EOVERFLOW, kTty, kFileNotFound},
      {kCreate, EINVAL, kDisk, kTooManyFiles},
      {kRead, EINVAL, kDisk, kPathFileAccessError},
      {kRead, EINVAL, kTty, kDeviceIoError},
      {kWrite, EINVAL, kTty, kDeviceIoError},
      {kChdir, EINVAL, kDisk, kPathNotFound},
      {kRead, ENOENT, kDisk, kPathFileAccessError},
      {kWrite, EMFILE, kTty, kDeviceIoError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_code_for(c.operation, c.error_number, c.device), c.code)
        << testing::error_case_name(c.operation, strerrorname_np(c.error_number), c.device);
  }
}

}  // namespace
}  // namespace quorval
