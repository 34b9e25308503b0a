/*
 * Draws text on a Windows console through the console's own calls when it does not take escape
 * sequences. open_terminal_control must run first: it tries virtual-terminal processing and, where
 * that does not work, notes the console's settings in g_state and changes them. The drawing calls
 * then place their cells by that state. g_changed tells whether there is something to put back,
 * and is cleared by whichever comes first, a kRestore call or restore_console_window.
 */
#include "platform/console_window_win32.h"

#include <windows.h>

#include <atomic>

#include "platform/console_window.h"

namespace quorval {

namespace {

constexpr int kAreaRows = 25;
constexpr int kAreaColumns = 80;

struct ConsoleState {
  HANDLE output = INVALID_HANDLE_VALUE;
  DWORD mode = 0;
  WORD attributes = 0x07;
  CONSOLE_CURSOR_INFO cursor{};
  SHORT top = 0;  // the buffer row of the area's row 1: the window's top when the run began
};

ConsoleState g_state;
// Atomic because Windows runs a console control handler on a thread of its own.
std::atomic<bool> g_changed{false};

// Counts from 1 become the buffer's counts from 0: with top at 40, row 25 and column 80 give X 79
// and Y 64.
COORD cell(int row, int column) {
  return {static_cast<SHORT>(column - 1), static_cast<SHORT>(g_state.top + row - 1)};
}

void fill(int row, int last_row, WORD attribute) {
  const DWORD cells = static_cast<DWORD>((last_row - row + 1) * kAreaColumns);
  DWORD done = 0;
  FillConsoleOutputCharacterW(g_state.output, L' ', cells, cell(row, 1), &done);
  FillConsoleOutputAttribute(g_state.output, attribute, cells, cell(row, 1), &done);
}

void write(const WindowCall& call) {
  SetConsoleCursorPosition(g_state.output, cell(call.row, call.column));
  SetConsoleTextAttribute(g_state.output, call.attribute);
  DWORD done = 0;
  WriteConsoleW(g_state.output, call.text.data(), static_cast<DWORD>(call.text.size()), &done,
                nullptr);
}

void scroll(int row, int last_row, WORD attribute) {
  // These are rows row + 1 to last_row, counted from 0: with top at 0, scrolling rows 1 to 25
  // moves buffer rows 1 to 24 up to row 0.
  const SMALL_RECT moved = {0, static_cast<SHORT>(g_state.top + row),
                            static_cast<SHORT>(kAreaColumns - 1),
                            static_cast<SHORT>(g_state.top + last_row - 1)};
  const CHAR_INFO blank = {{L' '}, attribute};
  ScrollConsoleScreenBufferW(g_state.output, &moved, nullptr, cell(row, 1), &blank);
  fill(last_row, last_row, attribute);
}

void restore(int row, int column) {
  SetConsoleTextAttribute(g_state.output, g_state.attributes);
  SetConsoleMode(g_state.output, g_state.mode);
  SetConsoleCursorInfo(g_state.output, &g_state.cursor);
  SetConsoleCursorPosition(g_state.output, cell(row, column));
}

// A console may take the virtual-terminal flag and still show each sequence as text, as Wine's
// does. The cursor-saving sequence shows nothing where it is understood and moves the cursor
// where it is not; the two cells it takes at the start of the cursor's row are put back.
bool shows_sequences_as_text(COORD cursor) {
  // At column 0 the two characters, if printed, have room on the row and leave the cursor further
  // right.
  const COORD probe = {0, cursor.Y};
  CHAR_INFO saved[2];
  SMALL_RECT cells = {0, cursor.Y, 1, cursor.Y};
  ReadConsoleOutputW(g_state.output, saved, {2, 1}, {0, 0}, &cells);
  SetConsoleCursorPosition(g_state.output, probe);
  DWORD done = 0;
  WriteConsoleW(g_state.output,
                L"\x1b"
                L"7",
                2, &done, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO after;
  GetConsoleScreenBufferInfo(g_state.output, &after);
  const bool moved = after.dwCursorPosition.X != probe.X || after.dwCursorPosition.Y != probe.Y;
  if (moved) {
    // Set again because ReadConsoleOutputW writes the rectangle it really read back into cells.
    cells = {0, cursor.Y, 1, cursor.Y};
    WriteConsoleOutputW(g_state.output, saved, {2, 1}, {0, 0}, &cells);
  }
  SetConsoleCursorPosition(g_state.output, cursor);
  return moved;
}

}  // namespace

TerminalControl open_terminal_control() {
  g_state.output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Both calls need a console, so output sent to a file or a pipe ends here, with nothing changed
  // and g_changed still false.
  if (!GetConsoleMode(g_state.output, &mode) ||
      !GetConsoleScreenBufferInfo(g_state.output, &info)) {
    return TerminalControl::kEcma48;
  }
  if (SetConsoleMode(g_state.output,
                     mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    if (!shows_sequences_as_text(info.dwCursorPosition)) return TerminalControl::kEcma48;
    SetConsoleMode(g_state.output, mode);
  }
  g_state.mode = mode;
  g_state.attributes = info.wAttributes;
  g_state.top = info.srWindow.Top;
  GetConsoleCursorInfo(g_state.output, &g_state.cursor);
  // The area's last cell takes a glyph without the buffer scrolling: no wrap at the edge.
  SetConsoleMode(g_state.output, ENABLE_PROCESSED_OUTPUT);
  CONSOLE_CURSOR_INFO hidden = g_state.cursor;
  hidden.bVisible = FALSE;
  SetConsoleCursorInfo(g_state.output, &hidden);
  // Set only once g_state is complete, as a handler may restore from it from here on.
  g_changed = true;
  return TerminalControl::kCalls;
}

void perform_window_calls(std::span<const WindowCall> calls) {
  for (const WindowCall& call : calls) {
    switch (call.kind) {
      case WindowCallKind::kFill:
        fill(call.row, call.last_row, call.attribute);
        break;
      case WindowCallKind::kWrite:
        write(call);
        break;
      case WindowCallKind::kScroll:
        scroll(call.row, call.last_row, call.attribute);
        break;
      case WindowCallKind::kRestore:
        // Cleared first, so that a handler arriving later does not restore a second time.
        g_changed = false;
        restore(call.row, call.column);
        break;
    }
  }
}

void restore_console_window() {
  if (!g_changed.exchange(false)) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(g_state.output, &info);
  // The reverse of cell: with top at 40, buffer row 50 is row 11, which cell turns back into 50.
  restore(info.dwCursorPosition.Y - g_state.top + 1, 1);
}

}  // namespace quorval
