/*
 * Tells files apart by the device and inode number that stat reports, so two hard links, or a
 * symbolic link and its target, count as one file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_identity.h"

namespace quorval {

namespace {

FileIdentity identity_of(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

bool file_identity(const std::string& name, FileIdentity& identity) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return false;
  identity = identity_of(status);
  return true;
}

bool standard_input_file_identity(FileIdentity& identity) {
  struct stat status {};
  if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  identity = identity_of(status);
  return true;
}

bool same_file(const FileIdentity& first, const FileIdentity& second) {
  // Inode numbers are unique only within one device, so both must agree.
  return first.device == second.device && first.number == second.number;
}

}  // namespace quorval
