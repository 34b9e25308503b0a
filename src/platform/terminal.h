// The terminal as the system offers it.
#pragma once

#include <string_view>

namespace quorval {

bool is_terminal(int fd);

// True when the locale the user chose (LC_CTYPE from the environment) uses code page 437;
// the program's own locale is left as it was.
bool locale_uses_cp437();

// Writes all the bytes, going on after a partial write; a failure is ignored.
void write_ignoring_failure(int fd, std::string_view bytes);

// Waits for one key press on the terminal in raw mode, keys typed before the wait and the rest
// of a key's sequence discarded; the terminal's own settings are back when it returns.
void wait_for_key_press(int fd);

}  // namespace quorval
