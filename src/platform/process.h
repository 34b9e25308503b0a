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

// Writes all the bytes, going on after a partial write; 0, or the system's number for what
// went wrong.
int write_all(StandardStream stream, std::string_view bytes);

// While it lives, SIGINT, SIGTERM and SIGHUP do not end the process at once: the first one to
// come ends any wait on standard output, whatever is written there from then on is dropped,
// and the signal ends the process when the guard goes. Guards do not nest.
class TerminationDeferred {
 public:
  TerminationDeferred();
  ~TerminationDeferred();
  TerminationDeferred(const TerminationDeferred&) = delete;
  TerminationDeferred& operator=(const TerminationDeferred&) = delete;
};

// Bytes to write to standard output when a termination signal ends the run, so that the
// terminal is left as it was found, as far as it takes them at once. The text is copied; it
// must stay short.
void set_termination_restore(std::string_view bytes);

}  // namespace quorval
