#include "platform/console_window.h"

namespace quorval {

// Every terminal here takes ECMA-48; no calls are ever asked for.
TerminalControl open_terminal_control() { return TerminalControl::kEcma48; }

void perform_window_calls(std::span<const WindowCall>) {}

}  // namespace quorval
