#include <windows.h>

#include <string>

#include "platform/current_directory.h"
#include "platform/file_names.h"
#include "platform/system_errors.h"

namespace quorval {

namespace {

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

std::string current_directory() {
  std::string directory(GetCurrentDirectoryA(0, nullptr), '\0');
  directory.resize(GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data()));
  return directory;
}

// A name with a drive letter or a leading separator already says where it is.
bool names_its_directory(std::string_view name) {
  return has_drive_prefix(name) || (!name.empty() && is_separator(name[0]));
}

std::string in_directory(std::string directory, std::string_view relative_name) {
  if (!directory.empty() && !is_separator(directory.back())) directory += '\\';
  return directory.append(relative_name);
}

}  // namespace quorval
