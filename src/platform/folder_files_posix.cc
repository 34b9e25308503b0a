/*
 * Does the folder search and bounded read with POSIX calls, taking reasons from errno before a
 * later call can change it. Each directory stream or descriptor that was opened is closed on every
 * return path.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/folder_files.h"

namespace quorval {

namespace {

bool same_in_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

bool folder_readable(const std::string& folder, std::string& reason) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  ::closedir(directory);
  return true;
}

// The stored path carries the entry's own spelling: folder "art" and name "logo.rip" can give
// "art/LOGO.RIP". It is built before closedir, since the entry belongs to the open stream.
bool find_file_any_case(const std::string& folder, std::string_view name, std::string& path) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(directory)) {
    if (same_in_any_case(entry->d_name, name)) {
      path = folder + "/" + entry->d_name;
      found = true;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

bool read_file_start(const std::string& path, std::size_t limit, std::string& bytes,
                     std::string& reason) {
  // Opened without waiting, so that a FIFO without a writer cannot hold the run.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat status {};
  // Checking the open descriptor, not the path, ensures that the file tested is the file read. If
  // fstat fails, the zeroed status is no directory, so the general reason is given.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    reason = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    ::close(fd);
    return false;
  }
  bytes.assign(limit, '\0');
  std::size_t got = 0;
  // A read may return less than asked, and an interrupted one is retried. With limit 100, reads of
  // 60 and then 0 leave got at 60, and bytes is cut to that.
  while (got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}

}  // namespace quorval
