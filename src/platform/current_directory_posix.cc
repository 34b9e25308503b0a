#include "platform/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/file_names.h"
#include "platform/file_names_posix.h"
#include "platform/system_errors.h"

namespace quorval {

namespace {

std::string g_start_directory;

std::string current_directory() {
  const std::unique_ptr<char, decltype(&std::free)> directory(::getcwd(nullptr, 0), &std::free);
  return directory ? std::string(directory.get()) : std::string();
}

}  // namespace

void change_directory(std::string_view name) {
  check_directory_drive(name);
  const std::string path = resolve_name(name);
  if (::chdir(path.c_str()) != 0) {
    raise_system_error(FileOperation::kChangeDirectory, errno, shown_name(path));
  }
}

void remember_start_directory() { g_start_directory = current_directory(); }

std::string shown_name(std::string resolved_name) {
  if (resolved_name.starts_with('/')) return resolved_name;
  std::string shown = current_directory();
  if (shown.empty() || shown == g_start_directory) return resolved_name;
  if (!shown.ends_with('/')) shown += '/';
  return shown + resolved_name;
}

}  // namespace quorval
