// The messages on standard error: one line for the failure that ended a run, and the warnings
// of a run that succeeded. When standard output and standard error are both terminals, a line
// written at once would land among the console's cells: there the messages wait until the
// console is closed and follow its last line as plain lines.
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

// The lines that wait for the console to be closed.
struct HeldMessages {
  std::vector<std::string> lines;
};

void report_failure(HeldMessages& held, const Failure& failure);
void report_warnings(HeldMessages& held, const std::vector<std::string>& warnings);
// Once the console is closed, its cursor below its last line.
void write_held_messages(HeldMessages& held);

}  // namespace quorval
