/*
 * Moves the run to another directory and builds and tests directory names, by POSIX calls.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/current_directory.h"
#include "platform/file_names.h"
#include "platform/file_names_posix.h"
#include "platform/system_errors.h"

namespace quorval {

std::string current_directory() {
  // Given no buffer, getcwd allocates one of the size it needs, which must go back through free.
  const std::unique_ptr<char, decltype(&std::free)> directory(::getcwd(nullptr, 0), &std::free);
  return directory ? std::string(directory.get()) : std::string();
}

bool names_its_directory(std::string_view name) { return name.starts_with('/'); }

std::string in_directory(std::string directory, std::string_view relative_name) {
  // The root already ends in a slash: "/" and "A" give "/A".
  if (!directory.ends_with('/')) directory += '/';
  return directory.append(relative_name);
}

void change_directory(std::string_view name) {
  check_directory_drive(name);
  const std::string path = resolve_name(name);
  if (::chdir(path.c_str()) != 0) {
    raise_system_error(FileOperation::kChangeDirectory, errno, shown_name(path));
  }
}

}  // namespace quorval
