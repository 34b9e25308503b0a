#include "run/run_program.h"

#include <new>
#include <optional>

#include "base/error_codes.h"
#include "console/screens.h"
#include "platform/command_tail.h"
#include "platform/current_directory.h"
#include "platform/process.h"
#include "run/command_line.h"
#include "run/diagnostics.h"
#include "run/error_trap.h"
#include "run/program_options.h"
#include "run/run.h"

namespace quorval {

namespace {

void show_done_and_pause(Run& run) {
  show_done(run.console, run.names.rip_file_name);
  pause();
}

void convert_screen(Run& run) {
  read_screen_table(run.command_line_text, run.screen_table, run.store);
  run.names = make_rip_names(run.command_line_text);
  show_banner_box(run.console);
  show_progress(run.console, run.names.base_text);
  pause();
  const Border& border = choose_border(run.settings.border_number);
  {
    // Opening waits on a FIFO that nobody reads, and a termination signal ends that wait. A
    // file on disk cannot make the run wait without end: there a termination signal ends only
    // the waits of the console, and the run once the file is written out and closed.
    run.rip_file.create(run.names.rip_file_name, run.store);
    refuse_the_screen_itself(run.rip_file, run.screen_table);
    std::optional<TerminationDeferred> deferred;
    if (run.rip_file.on_disk()) deferred.emplace();
    run.rip_file.discard_content();
    write_rip_file(run.rip_file, border, run.settings.title_text, run.screen_table);
    if (!border.closes_before_done) show_done_and_pause(run);
    run.rip_file.close();
  }
  run.rip_file_complete = true;
  if (border.closes_before_done) show_done_and_pause(run);
  show_completion(run.console);
  report_warnings(run.held_messages, conversion_warnings(run.screen_table, border));
}

}  // namespace

int run_program(int argc, const char* const* argv) {
  prepare_process();
  if (const std::optional<ProgramOption> option = program_option(argc, argv)) {
    return show_program_option(*option);
  }
  remember_start_directory();
  Run run;
  try {
    open_console(run.console);
    clear_screen(run.console);
    run.settings = read_settings(run.store);
    report_warnings(run.held_messages, settings_warnings(run.settings));
    change_directory(run.settings.screens_directory);
    run.command_line_text = command_line_text(command_tail(argc, argv));
    if (run.command_line_text.empty()) {
      show_usage(run.console);
    } else {
      convert_screen(run);
    }
    change_directory(run.settings.home_directory);
    end_run(run);
    return 0;
  } catch (const Failure& failure) {
    return error_trap(run, failure);
  } catch (const std::bad_alloc&) {
    // The text store keeps the run within its bounds; a system that cannot give even that
    // much memory is out of string space all the same.
    return error_trap(run, out_of_memory());
  }
}

}  // namespace quorval
