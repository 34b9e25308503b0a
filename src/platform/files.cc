#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace quorval {

void OutputFile::write(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::size_t n = std::min(left, kBlockSize - fill_);
    std::memcpy(block_ + fill_, p, n);
    fill_ += n;
    p += n;
    left -= n;
    if (fill_ == kBlockSize) {
      fill_ = 0;
      write_out(block_, kBlockSize);
    }
  }
}

}  // namespace quorval
