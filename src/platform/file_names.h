// Names as the old platform understood them: the bytes no name may hold, and drive letters.
#pragma once

#include <string>
#include <string_view>

#include "platform/system_errors.h"

namespace quorval {

// Raises kBadFileName for a byte that no file name may hold; for a drive letter that names
// no drive, kDeviceUnavailable when a relative name follows the colon and kPathNotFound when a
// root does. The operation is the one the name was given for.
void check_file_name(std::string_view name, FileOperation operation);

// Raises kPathNotFound for a directory to be made current whose drive letter names no drive.
void check_directory_drive(std::string_view name);

// True when the name begins with a drive letter and its colon.
bool has_drive_prefix(std::string_view name);

// The name that finds the file the user named: as written when an entry has it so; otherwise, on
// a system whose names keep their case, each part in any case of its letters, as the converter
// finds its screen. Windows finds names so itself.
std::string name_as_found(std::string_view name);

// True when the letter names a drive of this system.
bool drive_exists(char letter);

}  // namespace quorval
