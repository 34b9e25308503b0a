/*
 * Each operation lets the model work out its effects; flush then turns them into window calls,
 * terminal bytes or plain bytes and empties the list for the next operation. open_console picks
 * one of these three ways and has to come first, and close_console ends it. set_colour alone skips
 * flush, since the colours travel with the effects of later operations.
 */
#include "console/console.h"

#include <optional>

#include "console/window_calls.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace quorval {

namespace {

// Writes what the operation's effects call for, and keeps the bytes that a termination
// signal writes to the terminal in step with the cursor.
void flush(Console& console) {
  if (!console.model.plain_lines && console.control == TerminalControl::kCalls) {
    console.calls.clear();
    for (const ConsoleEffect& effect : console.effects) append_window_calls(console.calls, effect);
    console.effects.clear();
    perform_window_calls(console.calls);
    return;
  }
  console.bytes.clear();
  for (const ConsoleEffect& effect : console.effects) {
    if (console.model.plain_lines) {
      append_redirected_bytes(console.bytes, effect, console.plain);
    } else {
      append_terminal_bytes(console.bytes, effect, console.charset);
    }
  }
  console.effects.clear();
  if (!console.bytes.empty()) write_ignoring_failure(StandardStream::kOutput, console.bytes);
  // Done even when no bytes went out: locate changes only the model, and the restore bytes are
  // made from the model.
  if (!console.model.plain_lines) set_termination_restore(terminal_end_bytes(console.model));
}

void print_item(Console& console, std::string_view item, bool line_end) {
  // The effects hold views into item, so they must be flushed before the caller's text goes.
  model_print(console.model, item, line_end, console.effects);
  flush(console);
}

// A terminal narrower than the screen would wrap the positioned rows into each other.
bool too_narrow() {
  const std::optional<int> columns = terminal_columns(StandardStream::kOutput);
  // A width the terminal does not tell counts as wide enough; 79 columns are too few, 80 are not.
  return columns && *columns < kScreenColumns;
}

}  // namespace

void open_console(Console& console) {
  console.open = true;
  console.model = ConsoleModel{};
  console.model.plain_lines = !is_terminal(StandardStream::kOutput) || too_narrow();
  if (console.model.plain_lines) {
    console.plain = plain_text_form();
    return;
  }
  console.control = open_terminal_control();
  if (console.control == TerminalControl::kCalls) return;
  console.charset = locale_uses_cp437() ? TerminalCharset::kCp437 : TerminalCharset::kUtf8;
  write_ignoring_failure(StandardStream::kOutput, terminal_start_bytes());
  set_termination_restore(terminal_end_bytes(console.model));
}

void close_console(Console& console) {
  if (!console.open) return;
  // Cleared first, so that a second close does nothing.
  console.open = false;
  if (console.model.plain_lines) return;
  if (console.control == TerminalControl::kCalls) {
    const WindowCall end = window_end_call(console.model);
    perform_window_calls({&end, 1});
    return;
  }
  write_ignoring_failure(StandardStream::kOutput, terminal_end_bytes(console.model));
  // Dropped only after the end bytes are written, so a termination signal before that still finds
  // its restore bytes.
  set_termination_restore({});
}

void clear_screen(Console& console) {
  model_clear_screen(console.model, console.effects);
  flush(console);
}

void set_colour(Console& console, int foreground, int background) {
  model_set_colour(console.model, foreground, background);
}

void locate(Console& console, int row, int column) {
  model_locate(console.model, row, column);
  flush(console);
}

void print_text(Console& console, std::string_view text) { print_item(console, text, false); }

void print_line(Console& console, std::string_view text) { print_item(console, text, true); }

void print_number_line(Console& console, int number) {
  // The temporary text lives until print_item returns, which is after the flush.
  print_item(console, number_text(number), true);
}

}  // namespace quorval
