// Names as the old platform understood them: either slash separates directories, letters
// match in any case, and a drive letter names a drive that this system does not have.
#pragma once

#include <string>
#include <string_view>

#include "platform/system_errors.h"

namespace quorval {

// Raises kBadFileName for a byte that no file name may hold, kDeviceUnavailable for a drive
// letter followed by a relative name, kPathNotFound for a drive letter followed by a root; the
// operation is the one the name was given for.
void check_file_name(std::string_view name, FileOperation operation);

// The text a drive letter's failure gives as its reason.
inline constexpr std::string_view kNoDrives = "a drive letter names no drive on this system";

// True when the name begins with a drive letter and its colon.
bool has_drive_prefix(std::string_view name);

// The name as this system spells it: '\' becomes '/', and each component that has no entry of
// its exact name takes the name of an entry that matches it in ASCII case. Components that
// match nothing stay as given, so that opening them fails as it should.
std::string resolve_name(std::string_view name);

// True when the directory part of a resolved name exists as a directory: a name that is not
// found is then a missing file rather than a missing path.
bool directory_part_exists(const std::string& resolved_name);

}  // namespace quorval
