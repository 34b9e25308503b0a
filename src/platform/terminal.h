// The terminal behind a standard stream, as far as the console needs to know it.
#pragma once

#include "platform/process.h"

namespace quorval {

bool is_terminal(StandardStream stream);

// True when the locale the user chose (LC_CTYPE from the environment) uses code page 437;
// the program's own locale is left as it was.
bool locale_uses_cp437();

// Waits for one key press on standard input's terminal in raw mode, keys typed before the wait
// and the rest of a key's sequence discarded; the terminal's own settings are back when it
// returns, and also when a termination signal ends the process during the wait.
void wait_for_key_press();

}  // namespace quorval
