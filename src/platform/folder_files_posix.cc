/*
 * Lists a folder through a directory stream that closes itself on every return, and joins entry
 * names to the folder with a slash. Listing and the readability check share one way of opening, so
 * both give the same reason when it fails.
 */
#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/folder_files.h"

namespace quorval {

namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

OpenFolder open_folder(const std::string& folder, std::string& reason) {
  OpenFolder opened(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!opened) reason = std::strerror(errno);
  return opened;
}

}  // namespace

bool list_folder(const std::string& folder, const std::function<void(std::string_view)>& each,
                 std::string& reason) {
  const OpenFolder opened = open_folder(folder, reason);
  if (!opened) return false;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart; the
    // callback may have changed it.
    errno = 0;
    const dirent* entry = ::readdir(opened.get());
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") each(name);
  }
  if (errno == 0) return true;
  reason = std::strerror(errno);
  return false;
}

bool folder_readable(const std::string& folder, std::string& reason) {
  return open_folder(folder, reason) != nullptr;
}

std::string FolderIndex::path_of(std::string_view entry) const {
  std::string path = folder_;
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += entry;
  return path;
}

}  // namespace quorval
