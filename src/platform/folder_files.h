// The files a folder holds, as both programs look them up: by a name in any case of its letters,
// as the old systems that wrote them named them, with one rule for the entry taken when several
// names match.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorval {

class FolderIndex {
 public:
  // Lists the folder once; false, with the system's reason, when it cannot be listed. With a
  // name given, only the entries that match it in any case are kept.
  bool read(const std::string& folder, std::string& reason, std::string_view only = {});

  // The entry named exactly as name when there is one; otherwise, of those whose names match it
  // in any case, the smallest in byte order, which is the upper-case spelling whenever that is
  // there: so the choice never depends on the order the system lists a folder in. nullptr when
  // no entry matches.
  const std::string* find(std::string_view name) const;

  // The entry's path: the folder, a separator unless the folder ends in one, the entry.
  std::string path_of(std::string_view entry) const;

 private:
  std::string folder_;
  std::vector<std::string> entries_;  // by their upper-case names, then by their own
};

// Gives each entry's name but . and .. to each; false, with the system's reason, when the folder
// cannot be listed. An empty folder name is the current folder.
bool list_folder(const std::string& folder, const std::function<void(std::string_view)>& each,
                 std::string& reason);

// True when the folder can be listed; false with the system's reason.
bool folder_readable(const std::string& folder, std::string& reason);

}  // namespace quorval
