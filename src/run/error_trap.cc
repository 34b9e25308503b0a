#include "run/error_trap.h"

#include <new>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "platform/terminal.h"
#include "run/diagnostics.h"
#include "run/exit_codes.h"

namespace quorval {

namespace {

void show_error_line(Console& console, ErrorCode code) {
  if (const std::string_view line = trap_line(code); !line.empty()) {
    print_line(console, line);
    return;
  }
  print_text(console, " Error Number");
  print_number_line(console, code);
}

// A failure while the trap runs, or while end_run closes the files after it, is not trapped
// again: its line follows the trap's, and an operator at the terminal gets to read both.
// The status stays the first failure's.
int end_after_second_failure(Run& run, ErrorCode first, const Failure& second) {
  show_error_line(run.console, second.code);
  report_failure(run.held_messages, second);
  if (is_terminal(StandardStream::kInput) && is_terminal(StandardStream::kOutput)) {
    print_line(run.console, "Hit any key to return to system");
    wait_for_key_press();
  }
  close_console(run.console);
  write_held_messages(run.held_messages);
  return first;
}

}  // namespace

int error_trap(Run& run, Failure failure) {
  const ErrorCode code = failure.code;
  failure = explained_failure(std::move(failure), run.settings, run.command_line_text,
                              !run.screen_table.source_name.empty());
  // Only the change to the home directory comes after the RIP file is complete.
  if (run.rip_file_complete) {
    if (!failure.hint.empty()) failure.hint += "; ";
    failure.hint += "the RIP file " + run.rip_file.name() + " was written";
  }
  try {
    clear_screen(run.console);
    set_colour(run.console, 7, 0);
    show_error_line(run.console, code);
    report_failure(run.held_messages, failure);
    end_run(run);
    return code;
  } catch (const Failure& second) {
    return end_after_second_failure(run, code, second);
  } catch (const std::bad_alloc&) {
    return end_after_second_failure(run, code, out_of_memory());
  }
}

}  // namespace quorval
