// The system's own words for an error, for the messages that show them as they are.
#pragma once

#include <windows.h>

#include <string>

namespace quorval {

// The text for the error, without the line end and full stop it comes with.
std::string system_reason(DWORD error);

}  // namespace quorval
