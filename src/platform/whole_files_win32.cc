#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/system_errors_win32.h"
#include "platform/whole_files.h"

namespace quorval {

namespace {

constexpr std::size_t kLargestRead = std::size_t{1} << 20;
// The status Windows gives a program that Ctrl-C ended.
constexpr UINT kEndedByControlC = 0xC000013A;
// Tries at a unique temporary name before the folder is taken to refuse it.
constexpr int kNameTries = 100;

// The temporary file being written, for the console's control handler to remove; the handler
// runs on a thread of its own.
std::mutex g_temporary_lock;
std::string g_temporary;

BOOL WINAPI on_console_control(DWORD) {
  const std::lock_guard<std::mutex> lock(g_temporary_lock);
  if (!g_temporary.empty()) DeleteFileA(g_temporary.c_str());
  ExitProcess(kEndedByControlC);
}

// Once: a drive that is not ready is a failure to report, not a dialog box that waits, and
// Ctrl-C, Ctrl-Break and the closing of the console remove the temporary file first.
void prepare() {
  static std::once_flag once;
  std::call_once(once, [] {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    SetConsoleCtrlHandler(on_console_control, TRUE);
  });
}

ReadEnd failed(std::string& reason, DWORD error) {
  reason = system_reason(error);
  return ReadEnd::kFailed;
}

ReadEnd read_all(HANDLE handle, std::size_t limit, FileBytes& bytes, std::string& reason) {
  LARGE_INTEGER size{};
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size)) {
    if (static_cast<unsigned long long>(size.QuadPart) > limit) return ReadEnd::kTooLarge;
    bytes.room(static_cast<std::size_t>(size.QuadPart) + 1);
  }
  for (;;) {
    const std::size_t held = bytes.view().size();
    if (held > limit) return ReadEnd::kTooLarge;
    const std::span<char> room = bytes.room(1);
    const std::size_t wanted = std::min({room.size(), kLargestRead, limit + 1 - held});
    DWORD got = 0;
    if (!ReadFile(handle, room.data(), static_cast<DWORD>(wanted), &got, nullptr)) {
      // A pipe whose writer has gone is at its end.
      if (GetLastError() == ERROR_BROKEN_PIPE) return ReadEnd::kWhole;
      return failed(reason, GetLastError());
    }
    if (got == 0) return ReadEnd::kWhole;
    bytes.took(got);
  }
}

bool write_all(HANDLE handle, std::string_view bytes, DWORD& error) {
  while (!bytes.empty()) {
    DWORD put = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
        put == 0) {
      error = put == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError();
      return false;
    }
    bytes.remove_prefix(put);
  }
  return true;
}

bool fail_on(WriteFailure& failure, std::string path, DWORD error) {
  failure.path = std::move(path);
  failure.reason = system_reason(error);
  return false;
}

// Writes the whole file into the open handle and closes it, whatever happens.
bool write_into(HANDLE handle, const FileWriter& write, DWORD& error) {
  error = ERROR_SUCCESS;
  bool written;
  try {
    written =
        write([handle, &error](std::string_view bytes) { return write_all(handle, bytes, error); });
  } catch (...) {
    CloseHandle(handle);
    throw;
  }
  const bool closed = CloseHandle(handle) != 0;
  if (written && !closed) error = GetLastError();
  return written && closed;
}

// The errors of making a file that lie in the folder rather than in the name the user gave.
bool folder_refused(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

std::string folder_shown(const std::string& name, std::size_t end) {
  if (end == 0) return ".";
  // A root (\, C:\) or a drive's current folder (C:) keeps its last byte.
  const bool root = end == 1 || (end <= 3 && name[1] == ':');
  return name.substr(0, root ? end : end - 1);
}

// Creates the temporary file and records it for the control handler, as one step.
HANDLE create_temporary(std::string pattern, std::string& temporary, DWORD& error) {
  static unsigned counter = 0;
  const std::size_t unique = pattern.size() - 6;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    unsigned long long seed =
        GetTickCount64() * 2654435761u ^ GetCurrentProcessId() << 16 ^ ++counter;
    for (std::size_t i = 0; i < 6; ++i) {
      pattern[unique + i] = "abcdefghijklmnopqrstuvwxyz0123456789"[seed % 36];
      seed /= 36;
    }
    const std::lock_guard<std::mutex> lock(g_temporary_lock);
    // Shared for deletion, so that the control handler can remove it while it is open.
    const HANDLE handle = CreateFileA(pattern.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      g_temporary = pattern;
      temporary = pattern;
      return handle;
    }
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
}

void forget_temporary(const std::string& temporary, bool remove) {
  const std::lock_guard<std::mutex> lock(g_temporary_lock);
  if (remove) DeleteFileA(temporary.c_str());
  g_temporary.clear();
}

bool write_through_temporary(const std::string& name, const FileWriter& write,
                             WriteFailure& failure) {
  const std::size_t end = file_name_start(name);
  const std::string pattern =
      temporary_pattern(std::string_view(name).substr(0, end), std::string_view(name).substr(end));
  std::string temporary;
  DWORD error = ERROR_SUCCESS;
  const HANDLE handle = create_temporary(pattern, temporary, error);
  if (handle == INVALID_HANDLE_VALUE) {
    return fail_on(failure, folder_refused(error) ? folder_shown(name, end) : name, error);
  }
  bool written;
  try {
    written = write_into(handle, write, error);
  } catch (...) {
    forget_temporary(temporary, true);
    throw;
  }
  // Under the lock, so that a Ctrl-C meanwhile finds either the temporary file or the target.
  std::unique_lock<std::mutex> lock(g_temporary_lock);
  const bool replaced =
      written && MoveFileExA(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (written && !replaced) error = GetLastError();
  if (!replaced) DeleteFileA(temporary.c_str());
  g_temporary.clear();
  lock.unlock();
  return replaced || fail_on(failure, name, error);
}

// An existing character device (NUL, CON, COM1) or pipe, opened for writing; otherwise none.
HANDLE open_device(const std::string& name) {
  const HANDLE probe = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  const DWORD type = GetFileType(probe);
  CloseHandle(probe);
  if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) return INVALID_HANDLE_VALUE;
  return CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ReadEnd read_whole_file(const std::string& name, std::size_t limit, FileBytes& bytes,
                        std::string& reason) {
  prepare();
  const HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(reason, GetLastError());
  ReadEnd end;
  try {
    end = read_all(handle, limit, bytes, reason);
  } catch (...) {
    CloseHandle(handle);
    throw;
  }
  CloseHandle(handle);
  return end;
}

bool read_file_start(const std::string& name, std::size_t limit, std::string& bytes,
                     std::string& reason) {
  prepare();
  // Windows opens a pipe or a device without waiting for its other end, so the open itself
  // cannot hold the run; a folder opens too, with the backup flag, to be told apart.
  const HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    reason = system_reason(GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  DWORD error = ERROR_SUCCESS;
  bool refused = false;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    reason = "not a regular file";
    refused = true;
  } else if (!GetFileInformationByHandle(handle, &information)) {
    error = GetLastError();
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    reason = std::make_error_code(std::errc::is_a_directory).message();
    refused = true;
  }
  std::size_t held = 0;
  if (!refused && error == ERROR_SUCCESS) {
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
        information.nFileSizeLow;
    // Room for what the file holds now, grown should it hold more by the time it is read.
    bytes.resize(static_cast<std::size_t>(std::min<unsigned long long>(limit, size + 1)));
    while (held < limit) {
      if (held == bytes.size()) bytes.resize(std::min(limit, held * 2));
      const DWORD wanted =
          static_cast<DWORD>(std::min<std::size_t>(bytes.size() - held, kLargestRead));
      DWORD got = 0;
      if (!ReadFile(handle, bytes.data() + held, wanted, &got, nullptr)) {
        error = GetLastError();
        break;
      }
      if (got == 0) break;
      held += got;
    }
  }
  CloseHandle(handle);
  bytes.resize(held);
  if (refused) return false;
  if (error == ERROR_SUCCESS) return true;
  reason = system_reason(error);
  return false;
}

ReadEnd read_standard_input(std::size_t limit, FileBytes& bytes, std::string& reason) {
  prepare();
  return read_all(GetStdHandle(STD_INPUT_HANDLE), limit, bytes, reason);
}

bool write_whole_file(const std::string& name, const FileWriter& write, WriteFailure& failure) {
  prepare();
  // A read-only file is never replaced, even where the file system would let a privileged user
  // replace it.
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return fail_on(failure, name, ERROR_ACCESS_DENIED);
  }
  const HANDLE device = open_device(name);
  if (device == INVALID_HANDLE_VALUE) return write_through_temporary(name, write, failure);
  DWORD error = ERROR_SUCCESS;
  return write_into(device, write, error) || fail_on(failure, name, error);
}

bool write_standard_output(const FileWriter& write, WriteFailure& failure) {
  prepare();
  const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD error = ERROR_SUCCESS;
  const bool written =
      write([handle, &error](std::string_view bytes) { return write_all(handle, bytes, error); });
  return written || fail_on(failure, "(standard output)", error);
}

std::size_t file_name_start(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

}  // namespace quorval
