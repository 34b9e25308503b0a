// The process as the old platform handed it over: one command tail, and an exit code.
#pragma once

#include <termios.h>

#include <string>

namespace quorval {

// The arguments joined with single spaces, as one tail.
std::string command_tail(int argc, const char* const* argv);

// Set once at start: the three standard descriptors are open (on /dev/null when the caller
// closed one), a write cut short by a file-size limit is a failure to report rather than a
// signal that ends the process, and a closed pipe does not end the run either.
void prepare_process();

// While the RIP file is open, SIGINT, SIGTERM and SIGHUP wait, so that the file is written
// out and closed before such a signal ends the run.
void hold_termination_signals();
void release_termination_signals();

// Bytes to write to the terminal when a termination signal ends the run, so that the terminal
// is left as it was found. The text is copied; it must stay short.
void set_termination_restore(const std::string& bytes);

// While the terminal is in a mode of the program's own, the settings to put back on it when a
// termination signal ends the run; cleared once the program has put them back itself.
void set_termination_terminal_settings(int fd, const termios& settings);
void clear_termination_terminal_settings();

[[noreturn]] void end_process(int status);

}  // namespace quorval
