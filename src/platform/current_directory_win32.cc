#include <windows.h>

#include <string>

#include "platform/current_directory.h"
#include "platform/error_codes.h"
#include "platform/file_names.h"
#include "platform/system_errors.h"

namespace quorval {

// The directory becomes current together with its drive: the names the run resolves after it
// then all resolve in the screens directory, wherever it lies.
void change_directory(std::string_view name) {
  if (has_drive_prefix(name) && !drive_exists(name[0])) raise_error(kPathNotFound);
  const std::string path(name);
  if (!SetCurrentDirectoryA(path.c_str())) {
    raise_system_error(FileOperation::kChangeDirectory, static_cast<int>(GetLastError()));
  }
}

}  // namespace quorval
