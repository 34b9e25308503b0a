#include <windows.h>

#include "platform/process_win32.h"
#include "platform/terminal.h"

namespace quorval {

bool is_terminal(StandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(stream), &mode) != 0;
}

std::optional<int> terminal_columns(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handle_of(stream), &info)) return std::nullopt;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (columns <= 0) return std::nullopt;
  return columns;
}

// Windows console programs write their redirected text in the console's own code page, CP437,
// with CR LF line ends. A console too narrow for the screen gets the glyphs themselves, which
// reach it as UTF-16 whatever its code page.
PlainTextForm plain_text_form() { return {!is_terminal(StandardStream::kOutput), "\r\n"}; }

// The glyphs reach the console as UTF-16, whatever its code page.
bool locale_uses_cp437() { return false; }

void wait_for_key_press() {
  const HANDLE input = handle_of(StandardStream::kInput);
  DWORD saved = 0;
  if (!GetConsoleMode(input, &saved)) return;
  FlushConsoleInputBuffer(input);
  SetConsoleMode(input, 0);
  for (;;) {
    INPUT_RECORD record;
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got)) break;
    if (got == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  }
  SetConsoleMode(input, saved);
}

}  // namespace quorval
