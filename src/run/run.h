// The record the steps of one run share, and the end every run goes through.
#pragma once

#include <string>

#include "base/text_store.h"
#include "console/console.h"
#include "convert/rip_file.h"
#include "convert/screen_table.h"
#include "platform/files.h"
#include "run/diagnostics.h"
#include "run/settings.h"

namespace quorval {

struct Run {
  TextStore store;
  Console console;
  Settings settings;
  std::string command_line_text;
  ScreenTable screen_table;
  RipNames names;
  OutputFile rip_file;
  bool rip_file_complete = false;  // written and closed
  HeldMessages held_messages;
};

// Writes out and closes the RIP file if it is still open, leaves the console as it was found
// and writes the messages that waited for it. A failure to close the file is raised after it
// is closed.
inline void end_run(Run& run) {
  run.rip_file.close();
  close_console(run.console);
  write_held_messages(run.held_messages);
}

}  // namespace quorval
