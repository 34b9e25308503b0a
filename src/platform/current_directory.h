// The change-directory service, with the old platform's names.
#pragma once

#include <string_view>

namespace quorval {

// Makes the named directory current; raises kPathFileAccessError when access is denied and
// kPathNotFound for every other refusal, a drive letter included.
void change_current_directory(std::string_view name);

}  // namespace quorval
