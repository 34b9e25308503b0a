// Names as this system spells them: the old platform's either slash and any case of letters.
#pragma once

#include <string>
#include <string_view>

namespace quorval {

// The name as this system spells it: '\\' becomes '/', and each component that has no entry of
// its exact name takes the name of an entry that matches it in ASCII case. Components that
// match nothing stay as given, so that opening them fails as it should.
std::string resolve_name(std::string_view name);

// True when the directory part of a resolved name exists as a directory: a name that is not
// found is then a missing file rather than a missing path.
bool directory_part_exists(const std::string& resolved_name);

}  // namespace quorval
