#include "platform/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorval {

namespace {

bool fail(std::string& reason, int error) {
  reason = std::strerror(error);
  return false;
}

}  // namespace

bool read_whole_file(const std::string& name, std::string& bytes, std::string& reason) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(reason, errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(fd);
    return fail(reason, error);
  }
  if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      return fail(reason, error);
    }
  }
  ::close(fd);
  return true;
}

bool replace_whole_file(const std::string& name, const FileWriter& write, std::string& reason) {
  std::string temporary = name + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail(reason, errno);
  // mkstemp makes the file for its owner alone; the picture gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(reason, error);
  }
  errno = 0;
  const bool written = write(file, reason);
  const int write_error = errno;
  const bool flushed = std::fflush(file) == 0;
  const int flush_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (!written || !flushed || !closed) {
    ::unlink(temporary.c_str());
    const int error = !written ? write_error : !flushed ? flush_error : close_error;
    return error == 0 ? false : fail(reason, error);
  }
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail(reason, error);
  }
  return true;
}

}  // namespace quorval
