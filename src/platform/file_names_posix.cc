/*
 * Maps names with either slash and any letter case onto the entries that exist. resolve_name goes
 * through a name component by component, looks each one up under the part already resolved, and
 * reads a directory only when the exact entry is missing. directory_part_exists works on the
 * result, since it splits at '/' alone.
 */
#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace quorval {

namespace {

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

// lstat does not follow links, so a symbolic link whose target is missing still counts as an
// entry.
bool entry_exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of the directory whose name matches the component in ASCII case; the smallest
// such name when several do, so that the choice does not depend on directory order.
std::string find_entry_ignoring_case(const std::string& directory, std::string_view component) {
  struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, DirCloser> dir(opendir(directory.empty() ? "." : directory.c_str()));
  std::string found;
  // A directory that cannot be opened gives the same empty result as one without a match.
  if (!dir) return found;
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view entry_name(entry->d_name);
    if (!equal_ignoring_ascii_case(entry_name, component)) continue;
    if (found.empty() || entry_name < found) found = entry_name;
  }
  return found;
}

}  // namespace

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
