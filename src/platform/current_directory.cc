/*
 * Compares the current directory with the one noted at the start, so remember_start_directory must
 * run before the first change_directory. When the current directory cannot be told, names are
 * shown as they came.
 */
#include "platform/current_directory.h"

#include <string>
#include <utility>

namespace quorval {

namespace {

std::string g_start_directory;

}  // namespace

void remember_start_directory() { g_start_directory = current_directory(); }

std::string shown_name(std::string resolved_name) {
  if (names_its_directory(resolved_name)) return resolved_name;
  std::string shown = current_directory();
  if (shown.empty() || shown == g_start_directory) return resolved_name;
  return in_directory(std::move(shown), resolved_name);
}

}  // namespace quorval
