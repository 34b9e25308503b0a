// The process's standard streams and the termination signals that may end it.
#pragma once

#include <string_view>

namespace quorval {

enum class StandardStream { kInput, kOutput, kError };

// Set once at start: the three standard streams are open (on the null device when the caller
// closed one), a write cut short by a file-size limit is a failure to report rather than a
// signal that ends the process, and a closed pipe does not end the run either.
void prepare_process();

// Writes all the bytes, going on after a partial write; a failure is ignored.
void write_ignoring_failure(StandardStream stream, std::string_view bytes);

// While it lives, SIGINT, SIGTERM and SIGHUP wait; one that came meanwhile ends the process
// when the guard goes. Guards do not nest.
class TerminationSignalsHeld {
 public:
  TerminationSignalsHeld();
  ~TerminationSignalsHeld();
  TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
  TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;
};

// Bytes to write to standard output when a termination signal ends the run, so that the
// terminal is left as it was found. The text is copied; it must stay short.
void set_termination_restore(std::string_view bytes);

}  // namespace quorval
