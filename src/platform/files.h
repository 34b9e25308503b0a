// Files as the program uses them: read or written in order, through one 512-byte block buffer
// per open file, every failure raised with its error code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/byte_source.h"
#include "base/text_store.h"
#include "platform/file_handle.h"
#include "platform/system_errors.h"

namespace quorval {

// Which file an open file is, whatever name led to it: a name in another case, a link.
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned long long file = 0;
  bool known = false;  // only for a file on disk
  bool operator==(const FileIdentity&) const = default;
};

class InputFile final : public ByteSource {
 public:
  // Opens an existing file for reading, after the name checks; raises on any refusal.
  explicit InputFile(std::string_view name);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::size_t read_block(unsigned char* buffer, std::size_t capacity) override;
  std::string_view name() const override { return name_; }
  bool on_disk() const override { return on_disk_; }
  const FileIdentity& identity() const { return identity_; }

 private:
  FileHandle handle_ = kNoFile;
  DeviceKind device_ = DeviceKind::kDisk;
  bool on_disk_ = false;
  FileIdentity identity_;
  std::string name_;  // as the program resolved it, as messages show it
};

// A file created (or emptied) for writing; bytes reach it a block at a time and at close.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file, or opens an existing file whose name matches in case, its content still
  // there. A file on disk is this run's alone until it is closed: when another run writes it,
  // the failure is a lock refusal and the file is left as it was.
  void create(std::string_view name, TextStore& store);
  // Empties a file on disk that create opened, so that what is written replaces it; a FIFO,
  // a pipe or a device has nothing to discard.
  void discard_content();
  void write(std::string_view bytes);
  // Writes out what is buffered and closes; the file is closed even when that fails.
  void close();
  // A regular file, which takes its bytes without waiting; not a FIFO, a pipe or a device.
  bool on_disk() const { return on_disk_; }
  const FileIdentity& identity() const { return identity_; }
  // The last file created, as messages show it; it stays after the close.
  const std::string& name() const { return name_; }

 private:
  void write_out(const unsigned char* bytes, std::size_t size);
  [[noreturn]] void fail(FileOperation operation, int system_error);
  void release();

  FileHandle handle_ = kNoFile;
  DeviceKind device_ = DeviceKind::kDisk;
  bool on_disk_ = false;
  FileIdentity identity_;
  TextStore* store_ = nullptr;
  unsigned char block_[kBlockSize];
  std::size_t fill_ = 0;
  std::string name_;
};

}  // namespace quorval
