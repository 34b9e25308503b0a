// Forked children for the tests: starting a program in one, reading what it writes, and how it
// ended.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace quorval::testing {

struct ChildEnd {
  int exit_status = -1;  // -1 when ended by a signal
  int end_signal = 0;
  long peak_kib = 0;       // the child's peak resident set, as wait4 reports it
  double cpu_seconds = 0;  // the processor time it took, user and system
};

// In a forked child: enters the directory (unless empty), runs the hook, then becomes
// argv[0], looked up on PATH when search_path is set. Never returns; 127 when nothing ran.
[[noreturn]] void exec_child(const std::string& directory, const std::function<void()>& hook,
                             std::vector<std::string> argv, bool search_path);

// Everything read from fd until its writers have closed it (end of file, or EIO on a
// pseudo-terminal). A child that keeps it open too long is killed, and the test fails.
std::string read_until_closed(int fd, pid_t child);

// Waits for the child to end, through interruptions.
ChildEnd wait_for_child(pid_t child);

}  // namespace quorval::testing
