#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/current_directory.h"
#include "platform/file_names.h"
#include "platform/file_names_posix.h"
#include "platform/files.h"

namespace quorval {

namespace {

DeviceKind device_kind(mode_t mode) {
  return S_ISCHR(mode) ? DeviceKind::kCharacterDevice : DeviceKind::kDisk;
}

// Only a file on disk can be lost by being written as another.
FileIdentity identity_of(const struct stat& info) {
  return {static_cast<unsigned long long>(info.st_dev),
          static_cast<unsigned long long>(info.st_ino), S_ISREG(info.st_mode)};
}

// What a name that could not be opened stands for, so that a device's refusal reads as one.
DeviceKind device_at(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? device_kind(info.st_mode) : DeviceKind::kDisk;
}

// Takes the one writer's lock of a file on disk at once, without waiting; true when another
// writer holds it. Where the file system keeps no locks the file is written without one.
bool locked_by_another(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return false;
  return errno == EAGAIN || errno == EACCES;
}

// Opens an existing file to write, or creates a new one. As cp does, a symbolic link is
// written through only to a file that exists: dangling_link is set for a link to nothing,
// where creating would put a new file wherever the link points.
FileHandle open_to_write(const std::string& path, bool& dangling_link) {
  for (;;) {
    const int existing = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (existing >= 0 || errno == EINTR) {
      if (existing >= 0) return existing;
      continue;
    }
    if (errno != ENOENT) return -1;
    // O_EXCL follows no link: a name that is one, to nothing, is there already.
    const int created =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (created >= 0) return created;
    if (errno == EINTR) continue;
    if (errno != EEXIST) return -1;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      dangling_link = true;
      return -1;
    }
    // Another program created the file meanwhile: it is opened as it is now.
  }
}

constexpr int kLinksFollowed = 40;

// What a symbolic link holds, as written; empty when it cannot be read.
std::string link_target(const std::string& link) {
  std::string target(4096, '\0');
  const ssize_t size = ::readlink(link.c_str(), target.data(), target.size());
  target.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return target;
}

// The target as reached from the link's directory.
std::string from_link_directory(const std::string& link, const std::string& target) {
  const std::size_t slash = link.rfind('/');
  return target.starts_with('/') || slash == std::string::npos ? target
                                                               : link.substr(0, slash + 1) + target;
}

bool is_link(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A link into a directory that does not exist names a path not found, as the file behind it
// would; a link to a missing file in a directory that does is refused for being one. A link to
// a link is followed to the name that is missing, as opening it would be.
[[noreturn]] void refuse_dangling_link(const std::string& path, const std::string& shown) {
  const std::string first = link_target(path);
  std::string last = first;
  std::string missing = from_link_directory(path, first);
  int links = 1;
  // As many links as the system itself follows; a loop is refused before this, as one.
  for (; links < kLinksFollowed && is_link(missing); ++links) {
    last = link_target(missing);
    missing = from_link_directory(missing, last);
  }
  const std::string chain = links == 1 ? first : first + ", a link that leads to " + last;
  raise_error({.code = directory_part_exists(missing) ? kTooManyFiles : kPathNotFound,
               .subject = shown,
               .action = "cannot create",
               .reason = "it is a symbolic link to " + chain + ", which does not exist",
               .hint = "a RIP file is not written through a link to nothing; remove the link, "
                       "or create the file it names"});
}

}  // namespace

InputFile::InputFile(std::string_view name) {
  check_file_name(name, FileOperation::kOpenToRead);
  const std::string path = resolve_name(name);
  name_ = shown_name(path);
  do {
    handle_ = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  } while (handle_ == kNoFile && errno == EINTR);
  if (handle_ == kNoFile) {
    const int error_number = errno;
    Failure failure =
        system_failure(FileOperation::kOpenToRead, error_number, name_, device_at(path));
    // A missing file whose directory is missing too is a missing path.
    if (error_number == ENOENT && !directory_part_exists(path)) failure.code = kPathNotFound;
    raise_error(std::move(failure));
  }
  struct stat info {};
  if (fstat(handle_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(handle_);
    handle_ = kNoFile;
    raise_system_error(FileOperation::kOpenToRead, EISDIR, name_);
  }
  device_ = device_kind(info.st_mode);
  on_disk_ = S_ISREG(info.st_mode);
  identity_ = identity_of(info);
}

std::size_t InputFile::read_block(unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(handle_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) raise_system_error(FileOperation::kRead, errno, name_, device_);
  }
}

void OutputFile::create(std::string_view name, TextStore& store) {
  check_file_name(name, FileOperation::kCreateToWrite);
  const std::string path = resolve_name(name);
  name_ = shown_name(path);
  claim_text_space(store, kBlockSize);
  store_ = &store;
  // Not truncated on opening: the old content goes only once this run holds the file.
  bool dangling_link = false;
  handle_ = open_to_write(path, dangling_link);
  if (handle_ == kNoFile) {
    const int error_number = errno;
    release();
    if (dangling_link) refuse_dangling_link(path, name_);
    raise_system_error(FileOperation::kCreateToWrite, error_number, name_, device_at(path));
  }
  struct stat info {};
  ::fstat(handle_, &info);
  device_ = device_kind(info.st_mode);
  on_disk_ = S_ISREG(info.st_mode);
  identity_ = identity_of(info);
  fill_ = 0;
  if (!on_disk_) return;
  if (locked_by_another(handle_)) {
    release();
    Failure failure = system_failure(FileOperation::kCreateToWrite, EAGAIN, name_);
    failure.reason = "another run is writing it";
    raise_error(failure);
  }
}

void OutputFile::discard_content() {
  if (!on_disk_) return;
  if (::ftruncate(handle_, 0) != 0) {
    const int error_number = errno;
    release();
    raise_system_error(FileOperation::kCreateToWrite, error_number, name_);
  }
}

Written write_some(FileHandle file, const unsigned char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t put = ::write(file, bytes, size);
    if (put > 0) return {static_cast<std::size_t>(put), 0};
    // A write that takes nothing has no reason to give: the medium is full.
    if (put == 0) return {0, ENOSPC};
    if (errno != EINTR) return {0, errno};
  }
}

// A close interrupted by a signal has closed the descriptor all the same.
int close_file(FileHandle file) { return ::close(file) == 0 || errno == EINTR ? 0 : errno; }

}  // namespace quorval
