// The messages on standard error: one line for the failure that ended a run, and the warnings
// of a run that succeeded. Both go out unless standard output and standard error are both
// terminals; there the console's line is the message, and the screen stays as it is.
#pragma once

#include <string>
#include <vector>

#include "base/error_codes.h"
#include "convert/borders.h"
#include "convert/screen_table.h"
#include "run/settings.h"

namespace quorval {

// "quorval: WHAT: ACTION: REASON; HINT (error N)", the parts that are empty left out.
std::string diagnostic_line(const Failure& failure);

// What a conversion that went well should still tell the sysop: the screen or the title does
// not fit the border, or was cut.
std::vector<std::string> conversion_warnings(const Settings& settings, const ScreenTable& table,
                                             const Border& border);

void report_failure(const Failure& failure);
void report_warnings(const std::vector<std::string>& warnings);

}  // namespace quorval
