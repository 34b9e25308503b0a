/*
 * Searches folders and reads the start of files through std::filesystem and C stdio, reporting
 * failure by return value; the error_code overloads keep a refused folder or path from throwing. A
 * path stored by find_file_any_case can go straight to read_file_start, whose bytes count only
 * after a true return.
 */
#include "platform/folder_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quorval {

namespace {

namespace fs = std::filesystem;

// Folds only a to z, 'a' (97) to 'A' (65); other bytes must match exactly, whatever the locale.
bool same_in_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

bool folder_readable(const std::string& folder, std::string& reason) {
  std::error_code error;
  const fs::directory_iterator entries(folder, error);
  if (error) reason = error.message();
  return !error;
}

bool find_file_any_case(const std::string& folder, std::string_view name, std::string& path) {
  std::error_code error;
  // A folder that cannot be opened sets error and so reads as no match. Among names differing only
  // in case, the first listed wins.
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    if (same_in_any_case(entries->path().filename().string(), name)) {
      path = entries->path().string();
      return true;
    }
  }
  return false;
}

bool read_file_start(const std::string& path, std::size_t limit, std::string& bytes,
                     std::string& reason) {
  // Only a regular file is opened, so that a FIFO without a writer cannot hold the run.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    reason = error.message();
    return false;
  }
  if (!fs::is_regular_file(status)) {
    reason = fs::is_directory(status) ? std::make_error_code(std::errc::is_a_directory).message()
                                      : "not a regular file";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  bytes.assign(limit, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, limit, file);
  // Asked while the stream is still open; a short count alone may just mean the file ended before
  // the limit.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    reason = "cannot be read to its end";
    return false;
  }
  bytes.resize(got);
  return true;
}

}  // namespace quorval
