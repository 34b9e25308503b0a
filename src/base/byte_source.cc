/*
 * Copies blocks out of memory and refills a reader's buffer, whose 512 bytes count in the text
 * store from the reader's construction to its destruction.
 */
#include "base/byte_source.h"

#include <algorithm>
#include <cstring>

namespace quorval {

std::size_t MemorySource::read_block(unsigned char* buffer, std::size_t capacity) {
  const std::size_t n = std::min(capacity, bytes_.size() - pos_);
  std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

BlockReader::BlockReader(ByteSource& source, TextStore& store) : source_(source), store_(store) {
  claim_text_space(store_, kBlockSize);
}

BlockReader::~BlockReader() { release_text_space(store_, kBlockSize); }

bool BlockReader::refill() {
  if (at_end_) return false;
  pos_ = 0;
  end_ = source_.read_block(block_, kBlockSize);
  // A block of 0 bytes is final: the source is not asked again.
  if (end_ == 0) at_end_ = true;
  return end_ != 0;
}

}  // namespace quorval
