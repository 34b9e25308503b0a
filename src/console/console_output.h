// The bytes that carry the console's effects: ECMA-48 sequences for a terminal, plain lines
// for a redirected output or a narrow terminal.
#pragma once

#include <string>

#include "console/console_model.h"
#include "platform/terminal.h"

namespace quorval {

// How a terminal shows the CP437 bytes: unchanged, or as the UTF-8 of their glyphs.
enum class TerminalCharset : bool { kUtf8, kCp437 };

// Hides the cursor and makes rows 1 to 24 the scrolling region; the terminal's cursor then
// stands at row 1, column 1, where the model starts.
std::string terminal_start_bytes();

// Every item is placed absolutely, so that the terminal's own right-margin handling never
// decides where text lands.
void append_terminal_bytes(std::string& out, const ConsoleEffect& effect, TerminalCharset charset);

// Shows the cursor, resets the scrolling region and the colours and puts the cursor at
// column 1 of the model's row, or of the row below it when a line is unfinished. Begins with
// CAN, so that it also ends a sequence cut short by a signal.
std::string terminal_end_bytes(const ConsoleModel& model);

// Plain lines: the glyphs in the form's character set, each line end the form's.
void append_redirected_bytes(std::string& out, const ConsoleEffect& effect,
                             const PlainTextForm& form);

}  // namespace quorval
