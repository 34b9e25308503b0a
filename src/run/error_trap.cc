#include "run/error_trap.h"

#include <string_view>

#include "console/console.h"
#include "platform/process.h"
#include "run/run_program.h"

namespace quorval {

namespace {

struct TrapMessage {
  ErrorCode code;
  std::string_view line;
};

// Tested in this order; every other code is shown by its number.
constexpr TrapMessage kTrapMessages[] = {
    {kFileNotFound, " File Not Found"},
    {kDeviceUnavailable, " Device Unavailable"},
    {kDiskNotReady, " Disk Not Ready"},
    {kPathNotFound, " Path Not Found"},
    {kBadFileNameOrNumber, " Bad File Name"},
};

void show_error_line(Console& console, ErrorCode code) {
  for (const TrapMessage& message : kTrapMessages) {
    if (message.code == code) {
      print_line(console, message.line);
      return;
    }
  }
  print_text(console, " Error Number");
  print_number_line(console, code);
}

}  // namespace

void error_trap(Run& run, ErrorCode code) {
  try {
    clear_screen(run.console);
    set_colour(run.console, 7, 0);
    show_error_line(run.console, code);
    end_run(run, code);
  } catch (const Failure& second) {
    // Not handed to the trap again: reported as it stands, and the first code is the status.
    print_text(run.console, " Error Number");
    print_number_line(run.console, second.code);
    close_console(run.console);
    end_process(code);
  }
}

}  // namespace quorval
