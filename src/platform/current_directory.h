// The current directory, which outlives the run on the old platform.
#pragma once

#include <string>
#include <string_view>

namespace quorval {

// Makes the named directory current; raises kPathFileAccessError when access is denied and
// kPathNotFound for every other refusal, a drive letter included.
void change_directory(std::string_view name);

// Notes the directory the run starts in, for shown_name.
void remember_start_directory();

// A resolved name as a message shows it. Away from the start directory a relative name gets the
// current directory in front: the caller's prompt is still in the start directory.
std::string shown_name(std::string resolved_name);

// Each system's own: the current directory as the system names it (empty when it cannot tell),
// whether a name says its directory itself, and a relative name inside a directory.
std::string current_directory();
bool names_its_directory(std::string_view name);
std::string in_directory(std::string directory, std::string_view relative_name);

}  // namespace quorval
