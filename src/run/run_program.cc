#include "run/run_program.h"

#include <unistd.h>

#include <new>

#include "console/screens.h"
#include "convert/rip_file.h"
#include "platform/current_directory.h"
#include "platform/error_codes.h"
#include "platform/process.h"
#include "run/border_choice.h"
#include "run/command_line.h"
#include "run/error_trap.h"

namespace quorval {

namespace {

void convert_screen(Run& run) {
  read_screen_table(run.command_line_text, run.screen_table, run.store);
  run.names = make_rip_names(run.command_line_text);
  show_banner_box(run.console);
  show_progress(run.console, run.names.base_text);
  pause();
  const int border = choose_border(run.settings.border_number);
  write_rip_file(run.rip_file, run.names.rip_file_name, border, run.settings.title_text,
                 run.screen_table, run.store);
  // Border 1 closes the file before the done line; the others show it first.
  if (border == 1) {
    close_rip_file(run.rip_file);
    show_done(run.console, run.names.rip_file_name);
    pause();
  } else {
    show_done(run.console, run.names.rip_file_name);
    pause();
    close_rip_file(run.rip_file);
  }
  show_completion(run.console);
}

}  // namespace

void change_directory(std::string_view directory) { change_current_directory(directory); }

void end_run(Run& run, int exit_status) {
  if (run.rip_file.is_open()) close_rip_file(run.rip_file);
  close_console(run.console);
  end_process(exit_status);
}

void run_program(int argc, const char* const* argv) {
  static Run run;
  prepare_process();
  try {
    open_console(run.console, STDOUT_FILENO);
    clear_screen(run.console);
    run.settings = read_settings(run.store);
    change_directory(run.settings.screens_directory);
    run.command_line_text = command_line_text(command_tail(argc, argv));
    if (run.command_line_text.empty()) {
      show_usage(run.console);
    } else {
      convert_screen(run);
    }
    change_directory(run.settings.home_directory);
    end_run(run, 0);
  } catch (const Failure& failure) {
    error_trap(run, failure.code);
  } catch (const std::bad_alloc&) {
    // The text store keeps the run within its bounds; a system that cannot give even that
    // much memory is out of string space all the same.
    error_trap(run, kOutOfStringSpace);
  }
}

}  // namespace quorval
