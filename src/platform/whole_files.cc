#include "platform/whole_files.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace quorval {

namespace {

// Reading a stream of unknown size grows the block by half again each time, at least by this.
constexpr std::size_t kLeastGrowth = std::size_t{1} << 20;

}  // namespace

FileBytes::~FileBytes() { std::free(data_); }

std::span<char> FileBytes::room(std::size_t n) {
  if (capacity_ - size_ < n) {
    const std::size_t capacity =
        std::max(size_ + n, capacity_ + std::max(capacity_ / 2, kLeastGrowth));
    // A large block grows in place (the system maps more pages after it), so the bytes held
    // are never held twice.
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }
  return {data_ + size_, capacity_ - size_};
}

std::string temporary_pattern(std::string_view folder, std::string_view target_name) {
  constexpr std::string_view kUnique = "XXXXXX";
  std::string pattern(folder);
  pattern += '.';
  // The target's name as far as the unique part and two dots leave room within its length.
  if (target_name.size() > kUnique.size() + 2) {
    pattern += target_name.substr(0, target_name.size() - kUnique.size() - 2);
    pattern += '.';
  }
  pattern += kUnique;
  return pattern;
}

}  // namespace quorval
