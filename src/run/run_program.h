// One run, from process start to end: the fixed order of steps and the record they share.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "convert/rip_names.h"
#include "convert/screen_table.h"
#include "platform/files.h"
#include "platform/text_store.h"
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
};

// The whole run; it never returns, the process ends in end_run.
[[noreturn]] void run_program(int argc, const char* const* argv);

// Makes a directory current; raises kPathNotFound, or kPathFileAccessError when access is denied.
void change_directory(std::string_view directory);

// Closes what is still open, leaves the console as it was found and ends the process.
[[noreturn]] void end_run(Run& run, int exit_status);

}  // namespace quorval
