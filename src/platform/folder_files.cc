/*
 * Keeps a folder's entry names sorted without regard to ASCII case, so that a lookup is a binary
 * search and the names that match lie side by side. Reading fills and sorts the list; finding
 * relies on that order.
 */
#include "platform/folder_files.h"

#include <algorithm>
#include <compare>

#include "base/ascii.h"

namespace quorval {

namespace {

// Bytes compare as unsigned, so those from 0x80 up sort after ASCII even where char is signed.
std::strong_ordering compare_upper(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(ascii_upper(a[i]));
    const auto y = static_cast<unsigned char>(ascii_upper(b[i]));
    if (x != y) return x <=> y;
  }
  return a.size() <=> b.size();
}

}  // namespace

bool FolderIndex::read(const std::string& folder, std::string& reason, std::string_view only) {
  folder_ = folder;
  entries_.clear();
  const bool listed = list_folder(
      folder,
      [&](std::string_view entry) {
        if (only.empty() || same_in_ascii_case(entry, only)) entries_.emplace_back(entry);
      },
      reason);
  std::sort(entries_.begin(), entries_.end(), [](const std::string& a, const std::string& b) {
    const std::strong_ordering upper = compare_upper(a, b);
    // Names equal but for case fall back to byte order: "F.ICN" comes before "f.icn", so a search
    // for "F.icn", which has no exact match, takes "F.ICN".
    return upper != 0 ? upper < 0 : a < b;
  });
  return listed;
}

const std::string* FolderIndex::find(std::string_view name) const {
  const auto first = std::lower_bound(
      entries_.begin(), entries_.end(), name,
      [](const std::string& entry, std::string_view key) { return compare_upper(entry, key) < 0; });
  auto matches_end = first;
  while (matches_end != entries_.end() && same_in_ascii_case(*matches_end, name)) ++matches_end;
  if (first == matches_end) return nullptr;
  const auto exact = std::find(first, matches_end, name);
  return exact != matches_end ? &*exact : &*first;
}

}  // namespace quorval
