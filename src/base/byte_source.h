// Bytes read in order, a 512-byte block at a time: where the blocks come from, and the buffer a
// reader takes them through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/text_store.h"

namespace quorval {

inline constexpr std::size_t kBlockSize = 512;

// How many bytes a reader passes over that count toward no item or line (NULs, and the like):
// without a bound, a device of zeros or a file with a hole would be read without end.
inline constexpr std::int64_t kMaxPassedBytes = 16 * 1024 * 1024;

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

}  // namespace quorval
