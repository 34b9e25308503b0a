#include "platform/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/error_codes.h"
#include "platform/file_names.h"
#include "platform/system_errors.h"

namespace quorval {

void change_directory(std::string_view name) {
  if (has_drive_prefix(name)) raise_error(kPathNotFound);
  const std::string path = resolve_name(name);
  if (::chdir(path.c_str()) != 0) raise_system_error(FileOperation::kChangeDirectory, errno);
}

}  // namespace quorval
