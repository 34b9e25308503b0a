// The messages on standard error: one line for the failure that ended a run, and the warnings
// of a run that succeeded. When standard output and standard error are both terminals, a line
// written at once would land among the console's cells: there the messages wait until the
// console is closed and follow its last line as plain lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error_codes.h"
#include "convert/borders.h"
#include "convert/screen_table.h"
#include "run/settings.h"

namespace quorval {

// "quorval: WHAT: ACTION: REASON; HINT (error N)", the parts that are empty left out.
std::string diagnostic_line(const Failure& failure);

// What the configuration's items hint at as likely mistakes, told as soon as it is read: the
// run goes on by the reading rules all the same.
std::vector<std::string> settings_warnings(const Settings& settings);

// Where callers would see the title cut or over a button, measured as the border draws it;
// empty when they see it whole on its panel.
std::string title_out_of_place(std::string_view title, const Border& border);

// What a conversion that went well should still tell the sysop: the screen does not fit the
// border, was cut, or was saved with the wrong line ends.
std::vector<std::string> conversion_warnings(const ScreenTable& table, const Border& border);

// The failure as the sysop is best told it, knowing what the run had read: a configuration in
// UTF-16, whose byte-order mark went into the home directory, and a screen name that looks
// like an option.
Failure explained_failure(Failure failure, const Settings& settings,
                          std::string_view command_line_text, bool screen_opened);

// The lines that wait for the console to be closed.
struct HeldMessages {
  std::vector<std::string> lines;
};

void report_failure(HeldMessages& held, const Failure& failure);
void report_warnings(HeldMessages& held, const std::vector<std::string>& warnings);
// Once the console is closed, its cursor below its last line.
void write_held_messages(HeldMessages& held);

}  // namespace quorval
