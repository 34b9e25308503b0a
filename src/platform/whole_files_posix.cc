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

bool read_all(int fd, std::string& bytes, std::string& reason) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return fail(reason, errno);
  if (S_ISDIR(status.st_mode)) return fail(reason, EISDIR);
  if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return true;
    } else if (errno != EINTR) {
      return fail(reason, errno);
    }
  }
}

// The folder a file of that name is in, as the name gives it.
std::string folder_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool fail_on(WriteFailure& failure, std::string path, int error) {
  failure.path = std::move(path);
  return error == 0 ? false : fail(failure.reason, error);
}

}  // namespace

bool read_whole_file(const std::string& name, std::string& bytes, std::string& reason) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(reason, errno);
  const bool read = read_all(fd, bytes, reason);
  ::close(fd);
  return read;
}

bool read_standard_input(std::string& bytes, std::string& reason) {
  return read_all(STDIN_FILENO, bytes, reason);
}

bool replace_whole_file(const std::string& name, const FileWriter& write, WriteFailure& failure) {
  // A folder as the target would fail only at the rename, and the folder it is in may well be
  // one this user cannot write: the target is what to blame.
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    return fail_on(failure, name, EISDIR);
  }
  std::string temporary = name + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    const int error = errno;
    // A missing folder is the target's fault as the user wrote it; any other refusal is the
    // folder's.
    return fail_on(failure, error == ENOENT || error == ENOTDIR ? name : folder_of(name), error);
  }
  // mkstemp makes the file for its owner alone; the picture gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail_on(failure, name, error);
  }
  errno = 0;
  const bool written = write(file, failure.reason);
  const int write_error = errno;
  const bool flushed = std::fflush(file) == 0;
  const int flush_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (!written || !flushed || !closed) {
    ::unlink(temporary.c_str());
    return fail_on(failure, name, !written ? write_error : !flushed ? flush_error : close_error);
  }
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail_on(failure, name, error);
  }
  return true;
}

}  // namespace quorval
