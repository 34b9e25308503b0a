// The 80 x 25 colour text console: six operations, and where their text lands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console_model.h"
#include "console/console_output.h"
#include "platform/console_window.h"

namespace quorval {

struct Console {
  bool open = false;
  TerminalCharset charset = TerminalCharset::kUtf8;
  TerminalControl control = TerminalControl::kEcma48;
  PlainTextForm plain;  // for plain lines
  ConsoleModel model;
  // Reused from one operation to the next.
  ConsoleEffects effects;
  std::string bytes;
  std::vector<WindowCall> calls;
};

// Decides, once, whether standard output gets the positioned screen (a terminal of 80 columns
// or more, or of a size it does not tell) or plain lines, and readies the terminal.
void open_console(Console& console);
// Leaves the terminal as it was found, everything printed still on it.
void close_console(Console& console);

// Each operation reaches the terminal in one write before it returns.
void clear_screen(Console& console);
void set_colour(Console& console, int foreground, int background);
void locate(Console& console, int row, int column);
void print_text(Console& console, std::string_view text);
void print_line(Console& console, std::string_view text);
void print_number_line(Console& console, int number);

}  // namespace quorval
