#include <windows.h>

#include "platform/file_names.h"

namespace quorval {

// Windows itself resolves names in any case and with either separator; only the drive letter
// needs a look, as a missing drive reads there as a missing file.
bool drive_exists(char letter) {
  const int index = (letter | 0x20) - 'a';
  return (GetLogicalDrives() >> index & 1u) != 0;
}

std::string name_as_found(std::string_view name) { return std::string(name); }

}  // namespace quorval
