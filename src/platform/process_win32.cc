#include "platform/process_win32.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/console_window_win32.h"

namespace quorval {

namespace {

// Ctrl-C, Ctrl-Break and the closing of the window arrive on a thread of their own; they end
// the run at once, or, while the RIP file is being written, as soon as it is closed.
std::atomic<bool> g_held{false};
std::atomic<bool> g_pending{false};
std::mutex g_restore_lock;
std::string g_restore_bytes;

// The status Windows gives a program that Ctrl-C ended.
constexpr UINT kEndedByControlC = 0xC000013A;

// 0, or the system's number for what went wrong.
int write_to(HANDLE handle, std::string_view bytes) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // Through the console's own UTF-16 interface, so that every glyph shows whatever the
    // console's code page.
    const int size = static_cast<int>(bytes.size());
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), size);
    DWORD written = 0;
    if (!WriteConsoleW(handle, text.data(), static_cast<DWORD>(length), &written, nullptr)) {
      return static_cast<int>(GetLastError());
    }
    return 0;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      return static_cast<int>(GetLastError());
    }
    // A write that takes nothing has no reason to give: the medium is full.
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

[[noreturn]] void end_by_termination() {
  {
    const std::lock_guard<std::mutex> lock(g_restore_lock);
    write_to(handle_of(StandardStream::kOutput), g_restore_bytes);
  }
  restore_console_window();
  ExitProcess(kEndedByControlC);
}

BOOL WINAPI on_console_control(DWORD) {
  g_pending = true;
  // The main thread ends the run when it lets go of the RIP file.
  if (g_held) Sleep(INFINITE);
  end_by_termination();
}

}  // namespace

void prepare_process() {
  // A drive that is not ready is a failure to report, not a dialog box that waits.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  SetConsoleCtrlHandler(on_console_control, TRUE);
}

void write_ignoring_failure(StandardStream stream, std::string_view bytes) {
  write_to(handle_of(stream), bytes);
}

int write_all(StandardStream stream, std::string_view bytes) {
  return write_to(handle_of(stream), bytes);
}

TerminationDeferred::TerminationDeferred() { g_held = true; }

TerminationDeferred::~TerminationDeferred() {
  g_held = false;
  if (g_pending) end_by_termination();
}

void set_termination_restore(std::string_view bytes) {
  const std::lock_guard<std::mutex> lock(g_restore_lock);
  g_restore_bytes.assign(bytes);
}

}  // namespace quorval
