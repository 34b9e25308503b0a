/*
 * Lists a folder by searching for a pattern that matches all its entries, and joins entry names to
 * the folder. Both the pattern and the joined path get a backslash only where the folder does not
 * already end in a separator.
 */
#include <windows.h>

#include "platform/folder_files.h"
#include "platform/system_errors_win32.h"

namespace quorval {

namespace {

// A colon counts too: "C:" is the current folder of drive C, and a backslash after it would name
// the root instead.
bool ends_in_separator(std::string_view folder) {
  return folder.ends_with('\\') || folder.ends_with('/') || folder.ends_with(':');
}

// The pattern that lists every entry of the folder.
std::string every_entry(const std::string& folder) {
  if (folder.empty()) return "*";
  return ends_in_separator(folder) ? folder + "*" : folder + "\\*";
}

}  // namespace

bool list_folder(const std::string& folder, const std::function<void(std::string_view)>& each,
                 std::string& reason) {
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA(every_entry(folder).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root that holds nothing has not even . and ..
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    reason = system_reason(GetLastError());
    return false;
  }
  do {
    const std::string_view name(found.cFileName);
    if (name != "." && name != "..") each(name);
  } while (FindNextFileA(search, &found));
  // Taken before FindClose, which may overwrite the last error.
  const DWORD error = GetLastError();
  FindClose(search);
  if (error == ERROR_NO_MORE_FILES) return true;
  reason = system_reason(error);
  return false;
}

// Starting the search is test enough; a drive's root that holds nothing counts as readable, as it
// does in list_folder.
bool folder_readable(const std::string& folder, std::string& reason) {
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA(every_entry(folder).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return true;
  }
  if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
  reason = system_reason(GetLastError());
  return false;
}

std::string FolderIndex::path_of(std::string_view entry) const {
  std::string path = folder_;
  if (!path.empty() && !ends_in_separator(path)) path += '\\';
  path += entry;
  return path;
}

}  // namespace quorval
