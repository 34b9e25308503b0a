// The terminal behind a standard stream, as far as the console needs to know it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/process.h"

namespace quorval {

bool is_terminal(StandardStream stream);

// The width in columns of the terminal behind the stream; nothing when it is not a terminal or
// does not tell its size.
std::optional<int> terminal_columns(StandardStream stream);

// How the console's texts go out as plain lines (to a redirected output, or to a terminal too
// narrow for the positioned screen): the system's text, in the user's character set.
struct PlainTextForm {
  bool cp437 = false;  // the CP437 bytes themselves; otherwise the UTF-8 of their glyphs
  std::string_view line_end = "\n";
};
PlainTextForm plain_text_form();

// True when the locale the user chose for the character type (LC_ALL, LC_CTYPE or LANG, the
// first one set) names code page 437 as its character set: CP437 or IBM437, in any case.
bool locale_uses_cp437();

// Waits for one key press on standard input's terminal in raw mode, keys typed before the wait
// and the rest of a key's sequence discarded; the terminal's own settings are back when it
// returns, and also when a termination signal ends the process during the wait.
void wait_for_key_press();

}  // namespace quorval
