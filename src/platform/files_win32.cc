/*
 * Opens, reads, creates, empties, writes and closes files through Win32 handles, raising or
 * returning the system's error number when a call fails. Opening to read and to write goes the
 * same way: the name is checked, its shown form is kept for messages, then the handle is opened
 * and its device, disk flag and identity are recorded. Creating leaves old content in place, so
 * discard_content belongs between create and the first write.
 */
#include <windows.h>

#include <string>

#include "platform/current_directory.h"
#include "platform/file_names.h"
#include "platform/files.h"

namespace quorval {

namespace {

int last_error() { return static_cast<int>(GetLastError()); }

DeviceKind device_of(HANDLE handle) {
  return GetFileType(handle) == FILE_TYPE_CHAR ? DeviceKind::kCharacterDevice : DeviceKind::kDisk;
}

// The cast comes before the shift because each half of the index is 32 bits wide: high 1 and low 5
// give 4294967301. A failed query gives the default identity, with known false.
FileIdentity identity_of(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return {};
  return {info.dwVolumeSerialNumber,
          (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

// A failed lookup returns INVALID_FILE_ATTRIBUTES, which has every bit set, so it is ruled out
// before the flags count.
bool is_read_only_file(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

InputFile::InputFile(std::string_view name) {
  check_file_name(name, FileOperation::kOpenToRead);
  const std::string path(name);
  name_ = shown_name(path);
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    raise_system_error(FileOperation::kOpenToRead, last_error(), name_);
  }
  handle_ = handle;
  device_ = device_of(handle);
  on_disk_ = GetFileType(handle) == FILE_TYPE_DISK;
  if (on_disk_) identity_ = identity_of(handle);
}

std::size_t InputFile::read_block(unsigned char* buffer, std::size_t capacity) {
  DWORD got = 0;
  if (!ReadFile(handle_, buffer, static_cast<DWORD>(capacity), &got, nullptr)) {
    // A pipe whose writer has gone is at its end.
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
    raise_system_error(FileOperation::kRead, last_error(), name_, device_);
  }
  return got;
}

void OutputFile::create(std::string_view name, TextStore& store) {
  check_file_name(name, FileOperation::kCreateToWrite);
  const std::string path(name);
  name_ = shown_name(path);
  // A read-only file is never written, even where the file system would let a privileged user
  // write it.
  if (is_read_only_file(path)) {
    raise_system_error(FileOperation::kCreateToWrite, ERROR_ACCESS_DENIED, name_);
  }
  claim_text_space(store, kBlockSize);
  store_ = &store;
  // Readers may look at the file while it is written; a second writer is refused.
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Taken before release, whose own system calls could replace the thread's last error.
    const int error = last_error();
    release();
    raise_system_error(FileOperation::kCreateToWrite, error, name_);
  }
  handle_ = handle;
  device_ = device_of(handle);
  on_disk_ = GetFileType(handle) == FILE_TYPE_DISK;
  if (on_disk_) identity_ = identity_of(handle);
  fill_ = 0;
}

void OutputFile::discard_content() {
  if (!on_disk_) return;
  // The cut falls at the current position, which is 0 until something is written; after a write,
  // the bytes before that point would stay.
  if (!SetEndOfFile(handle_)) {
    const int error = last_error();
    release();
    raise_system_error(FileOperation::kCreateToWrite, error, name_);
  }
}

// One call may take fewer bytes than size; the count returned tells how far it got.
Written write_some(FileHandle file, const unsigned char* bytes, std::size_t size) {
  DWORD put = 0;
  if (!WriteFile(file, bytes, static_cast<DWORD>(size), &put, nullptr)) return {0, last_error()};
  // A write that takes nothing has no reason to give: the medium is full.
  if (put == 0) return {0, ERROR_DISK_FULL};
  return {put, 0};
}

int close_file(FileHandle file) { return CloseHandle(file) ? 0 : last_error(); }

}  // namespace quorval
