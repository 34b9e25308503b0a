// What the Windows implementations share beyond the platform's own headers.
#pragma once

namespace quorval {

// Puts back the console's colours, mode and cursor as open_terminal_control found them, when
// it changed them; for the handler of Ctrl-C, Ctrl-Break and the closing of the window.
void restore_console_window();

}  // namespace quorval
