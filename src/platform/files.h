// Files as the program uses them: read or written in order, through one 512-byte block buffer
// per open file, every failure raised with its error code.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/system_errors.h"
#include "platform/text_store.h"

namespace quorval {

inline constexpr std::size_t kBlockSize = 512;

// Where a reader's blocks come from: a file, or bytes in memory for tests and benchmarks.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to capacity bytes; 0 means the end.
  virtual std::size_t read_block(unsigned char* buffer, std::size_t capacity) = 0;
  // The name a message gives the source; empty for bytes in memory.
  virtual std::string_view name() const { return {}; }
  // True when reading on can neither wait nor end the run: a file on disk, or bytes in memory;
  // not a FIFO, a pipe or a device.
  virtual bool on_disk() const { return true; }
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

 private:
  int handle_ = -1;  // the system's own handle of the open file
  DeviceKind device_ = DeviceKind::kDisk;
  bool on_disk_ = false;
  std::string name_;  // as the program resolved it, as messages show it
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read_block(unsigned char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// The block buffer a reader takes its bytes through; its 512 bytes count in the text store.
class BlockReader {
 public:
  BlockReader(ByteSource& source, TextStore& store);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  static constexpr int kEnd = -1;

  // The next byte without taking it, or kEnd.
  int peek() {
    if (pos_ == end_ && !refill()) return kEnd;
    return block_[pos_];
  }
  // Takes the next byte, or returns kEnd.
  int next() {
    if (pos_ == end_ && !refill()) return kEnd;
    return block_[pos_++];
  }
  // The bytes of the current block not yet taken; empty only at the end.
  std::span<const unsigned char> available() {
    if (pos_ == end_) refill();
    return {block_ + pos_, end_ - pos_};
  }
  void skip(std::size_t n) { pos_ += n; }

 private:
  bool refill();

  ByteSource& source_;
  TextStore& store_;
  unsigned char block_[kBlockSize];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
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
  bool is_open() const { return handle_ >= 0; }
  // A regular file, which takes its bytes without waiting; not a FIFO, a pipe or a device.
  bool on_disk() const { return on_disk_; }
  // The last file created, as messages show it; it stays after the close.
  const std::string& name() const { return name_; }

 private:
  void write_out(const unsigned char* bytes, std::size_t size);
  [[noreturn]] void fail(FileOperation operation, int system_error);
  void release();

  int handle_ = -1;  // the system's own handle of the open file
  DeviceKind device_ = DeviceKind::kDisk;
  bool on_disk_ = false;
  TextStore* store_ = nullptr;
  unsigned char block_[kBlockSize];
  std::size_t fill_ = 0;
  std::string name_;
};

}  // namespace quorval
