// What the POSIX implementations share beyond the platform's own headers: the descriptor of
// each standard stream, and the terminal settings the termination handler puts back.
#pragma once

#include <termios.h>

#include "platform/process.h"

namespace quorval {

constexpr int descriptor_of(StandardStream stream) { return static_cast<int>(stream); }

// While the terminal is in a mode of the program's own, the settings to put back on it when a
// termination signal ends the run; cleared once the program has put them back itself.
void set_termination_terminal_settings(int fd, const termios& settings);
void clear_termination_terminal_settings();

}  // namespace quorval
