// A directory tree of real files for one test, removed when the test ends.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quorval::testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(std::string_view relative) const;
  void make_directory(std::string_view relative) const;
  void write(std::string_view relative, std::string_view bytes) const;
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::string root_;
};

// One entry of a tree: its kind, its permissions and, for a file, its bytes (a link's target).
struct Entry {
  char kind;  // 'f' file, 'd' directory, 'l' link, 'p' FIFO, '?' anything else
  unsigned mode;
  std::string bytes;
  bool operator==(const Entry&) const = default;
};
// Every entry under the root, by its path relative to the root.
std::map<std::string, Entry> snapshot(const TempTree& tree);

}  // namespace quorval::testing
