#include <windows.h>

#include <string>

#include "platform/current_directory.h"
#include "platform/file_names.h"
#include "platform/system_errors.h"

namespace quorval {

namespace {

std::string g_start_directory;

std::string current_directory() {
  std::string directory(GetCurrentDirectoryA(0, nullptr), '\0');
  directory.resize(GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data()));
  return directory;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// The directory becomes current together with its drive: the names the run resolves after it
// then all resolve in the screens directory, wherever it lies.
void change_directory(std::string_view name) {
  check_directory_drive(name);
  const std::string path(name);
  if (!SetCurrentDirectoryA(path.c_str())) {
    raise_system_error(FileOperation::kChangeDirectory, static_cast<int>(GetLastError()),
                       shown_name(path));
  }
}

void remember_start_directory() { g_start_directory = current_directory(); }

// A name with a drive letter or a leading separator already says where it is.
std::string shown_name(std::string resolved_name) {
  if (has_drive_prefix(resolved_name) ||
      (!resolved_name.empty() && is_separator(resolved_name[0]))) {
    return resolved_name;
  }
  std::string shown = current_directory();
  if (shown.empty() || shown == g_start_directory) return resolved_name;
  if (!is_separator(shown.back())) shown += '\\';
  return shown + resolved_name;
}

}  // namespace quorval
