/*
 * Keeps a test's files in a uniquely named folder under the system's temporary directory, reached
 * by paths relative to it. A failed mkdtemp, write or read is recorded with ADD_FAILURE, which
 * lets the test run on. snapshot() walks the tree and has entry_at() describe each item, so two
 * snapshots compared with == show whether a run changed anything.
 */
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace quorval::testing {

namespace fs = std::filesystem;

namespace {

Entry entry_at(const fs::path& path) {
  // The link itself is examined, not its target, so a dangling link is still recorded as 'l'.
  const fs::file_status status = fs::symlink_status(path);
  Entry entry{'?', static_cast<unsigned>(status.permissions()) & 07777u, {}};
  switch (status.type()) {
    case fs::file_type::regular: {
      entry.kind = 'f';
      std::ifstream in(path, std::ios::binary);
      entry.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      break;
    }
    case fs::file_type::directory:
      entry.kind = 'd';
      break;
    case fs::file_type::symlink:
      entry.kind = 'l';
      entry.bytes = fs::read_symlink(path).string();
      break;
    // Only the kind is noted: opening a FIFO to read would block until a writer came.
    case fs::file_type::fifo:
      entry.kind = 'p';
      break;
    default:
      break;
  }
  return entry;
}

// A folder a test made read-only keeps its entries from a user who is not root: each folder is
// opened up before its entries are removed.
void make_removable(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
    // is_directory() follows links, so without the second test a link to a folder outside the tree
    // would have that folder's permissions changed.
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) make_removable(entry->path());
  }
}

}  // namespace

TempTree::TempTree() {
  // mkdtemp replaces the six X's in place, so pattern then holds the real name; it creates the
  // folder with mode 0700.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorval-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  root_ = pattern;
  // Reachable for the unprivileged user some tests run the program as.
  chmod(root_.c_str(), 0777);
}

TempTree::~TempTree() {
  std::error_code ignored;
  make_removable(root_);
  fs::remove_all(root_, ignored);
}

std::string TempTree::path(std::string_view relative) const {
  // Joined as text: a leading slash still lands under the root, where the path operator / would
  // drop the root.
  return root_ + "/" + std::string(relative);
}

void TempTree::make_directory(std::string_view relative) const {
  std::filesystem::create_directories(path(relative));
}

void TempTree::write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path target = path(relative);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << target;
}

std::string TempTree::read(std::string_view relative) const {
  std::ifstream in(path(relative), std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << path(relative);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempTree::exists(std::string_view relative) const {
  struct stat info;
  // lstat counts a dangling link as existing.
  return lstat(path(relative).c_str(), &info) == 0;
}

std::map<std::string, Entry> snapshot(const TempTree& tree) {
  std::map<std::string, Entry> entries;
  const fs::path root = tree.root();
  // The root itself gets no entry, and linked folders are listed but not entered.
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(root)) {
    entries[fs::relative(item.path(), root).string()] = entry_at(item.path());
  }
  return entries;
}

}  // namespace quorval::testing
