#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quorval {

void OutputFile::write(std::string_view bytes) {
  if (bytes.empty()) return;  // an empty view may hold no pointer, which memcpy must not take
  // Most pieces fit in the block's room, and take one copy.
  if (bytes.size() < kBlockSize - fill_) {
    std::memcpy(block_ + fill_, bytes.data(), bytes.size());
    fill_ += bytes.size();
    return;
  }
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

InputFile::~InputFile() {
  if (handle_ != kNoFile) close_file(handle_);
}

OutputFile::~OutputFile() {
  // Only reached with the file open when the run ends by a fault outside the program's
  // failures; what is buffered still goes out.
  if (handle_ == kNoFile) return;
  const unsigned char* p = block_;
  std::size_t left = fill_;
  while (left > 0) {
    const Written written = write_some(handle_, p, left);
    if (written.error != 0) break;
    p += written.size;
    left -= written.size;
  }
  release();
}

void OutputFile::close() {
  if (handle_ == kNoFile) return;
  const std::size_t pending = fill_;
  fill_ = 0;
  write_out(block_, pending);
  const int error = close_file(std::exchange(handle_, kNoFile));
  release();
  if (error != 0) raise_system_error(FileOperation::kClose, error, name_, device_);
}

void OutputFile::write_out(const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const Written written = write_some(handle_, bytes, size);
    if (written.error != 0) fail(FileOperation::kWrite, written.error);
    bytes += written.size;
    size -= written.size;
  }
}

void OutputFile::fail(FileOperation operation, int system_error) {
  // The file is closed before the failure is raised: it keeps what reached it.
  fill_ = 0;
  release();
  raise_system_error(operation, system_error, name_, device_);
}

void OutputFile::release() {
  if (handle_ != kNoFile) close_file(std::exchange(handle_, kNoFile));
  if (store_ != nullptr) {
    release_text_space(*store_, kBlockSize);
    store_ = nullptr;
  }
}

}  // namespace quorval
