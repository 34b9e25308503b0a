// Whole files, as the viewer takes and gives them: read at once up to a bound, and written so
// that the target is either left as it was or replaced by the complete new file.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorval {

// The bytes of a whole file in one block, grown in place as they come, so that a file of any
// size costs little more memory than itself.
class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view view() const { return {data_, size_}; }
  std::span<char> bytes() { return {data_, size_}; }
  // Room for at least n more bytes after the last; std::bad_alloc when memory is short.
  std::span<char> room(std::size_t n);
  // The first n bytes of the room now hold the file's next bytes.
  void took(std::size_t n) { size_ += n; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

enum class ReadEnd { kWhole, kFailed, kTooLarge };

// Reads the whole file into bytes; kTooLarge as soon as it is known to hold more than limit
// bytes, kFailed with the system's reason.
ReadEnd read_whole_file(const std::string& name, std::size_t limit, FileBytes& bytes,
                        std::string& reason);
ReadEnd read_standard_input(std::size_t limit, FileBytes& bytes, std::string& reason);

// Reads at most limit bytes from the start of a regular file, such as one of a sysop's folder.
// The file is opened without waiting and only then looked at, so that a FIFO or a device put in
// its place cannot hold the run: that, a folder, or a file that cannot be read, is false with the
// reason.
bool read_file_start(const std::string& name, std::size_t limit, std::string& bytes,
                     std::string& reason);

// Takes the file's next bytes; false when they could not be written.
using ByteSink = std::function<bool(std::string_view bytes)>;
// Gives the whole file to the sink; false as soon as the sink refused. It may throw (out of
// memory): the temporary file is removed all the same.
using FileWriter = std::function<bool(const ByteSink& sink)>;

// What could not be written (the target, or the folder a temporary file was to be made in)
// and the reason.
struct WriteFailure {
  std::string path;
  std::string reason;
};

// An existing device or FIFO (a pipe on Windows) is written directly. Any other target gets a
// temporary file beside it, which replaces the target once complete; on any failure, and when
// a termination signal (Ctrl-C, Ctrl-Break or the closing of the console on Windows) ends the
// run, the temporary file is removed first and the target stays as it was. A file-size limit
// is a write failure, not a signal that ends the run.
bool write_whole_file(const std::string& name, const FileWriter& write, WriteFailure& failure);
bool write_standard_output(const FileWriter& write, WriteFailure& failure);

// Where the path's last part, the file's own name, starts: after the system's last separator
// (on Windows \ or /, or a drive's colon).
std::size_t file_name_start(std::string_view path);

// The temporary file's name in the folder (empty, or ending in its separator): hidden, from
// the target's own name, never longer than that name or 7 bytes, so that it fits wherever the
// target fits; its last six bytes are XXXXXX, to be made unique.
std::string temporary_pattern(std::string_view folder, std::string_view target_name);

}  // namespace quorval
