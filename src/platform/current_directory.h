// The current directory, which outlives the run on the old platform.
#pragma once

#include <string_view>

namespace quorval {

// Makes the named directory current; raises kPathFileAccessError when access is denied and
// kPathNotFound for every other refusal, a drive letter included.
void change_directory(std::string_view name);

}  // namespace quorval
