#include "platform/file_names_posix.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/file_names.h"
#include "platform/folder_files.h"

namespace quorval {

namespace {

// lstat does not follow links, so a symbolic link whose target is missing still counts as an
// entry.
bool entry_exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of the directory that the component names in any case, by the one rule of the
// folders' lookup; empty when none does.
std::string find_entry_ignoring_case(const std::string& directory, std::string_view component) {
  FolderIndex index;
  std::string reason;
  index.read(directory, reason, component);
  const std::string* found = index.find(component);
  return found != nullptr ? *found : std::string();
}

}  // namespace

// This system has no drive letters.
bool drive_exists(char) { return false; }

std::string resolve_name(std::string_view name) {
  std::string resolved;
  bool searching = true;  // once a component matches nothing, the rest is taken as given
  for (std::size_t pos = 0;;) {
    // For "SCREENS\X" the first round has pos 0 and end 7, the second starts at 8. Without another
    // slash, min turns npos into the name's size, which ends the loop.
    const std::size_t end = std::min(name.find_first_of("/\\", pos), name.size());
    const std::string_view component = name.substr(pos, end - pos);
    // Empty components come from a leading or doubled slash; like "." and ".." they are copied
    // without a search.
    const bool plain = !component.empty() && component != "." && component != "..";
    std::string match;
    if (searching && plain && !entry_exists(resolved + std::string(component))) {
      match = find_entry_ignoring_case(resolved, component);
      searching = !match.empty();
    }
    resolved += match.empty() ? component : std::string_view(match);
    if (end == name.size()) return resolved;
    resolved += '/';
    pos = end + 1;
  }
}

std::string name_as_found(std::string_view name) {
  const std::string as_written(name);
  return entry_exists(as_written) ? as_written : resolve_name(name);
}

bool directory_part_exists(const std::string& resolved_name) {
  const std::size_t slash = resolved_name.rfind('/');
  if (slash == std::string::npos) return true;
  // For a name such as "/X" the part before the slash would be empty, so the root is named
  // outright.
  const std::string directory = slash == 0 ? "/" : resolved_name.substr(0, slash);
  struct stat info;
  // stat follows links, so a link to a directory passes here.
  return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace quorval
