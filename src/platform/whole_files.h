// Whole files, as the viewer takes and gives them: read at once, and written so that the
// target is either left as it was or replaced by the complete new file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace quorval {

// Reads the whole file into bytes; false on failure, with the system's reason.
bool read_whole_file(const std::string& name, std::string& bytes, std::string& reason);
bool read_standard_input(std::string& bytes, std::string& reason);

// What could not be written (the target, or the folder a temporary file was to be made in)
// and the reason.
struct WriteFailure {
  std::string path;
  std::string reason;
};

// Writes a temporary file beside the target through write and renames it over the target once
// it is complete. On any failure the temporary file is removed, the target stays as it was and
// the reason is write's own, or the system's.
using FileWriter = std::function<bool(std::FILE* file, std::string& reason)>;
bool replace_whole_file(const std::string& name, const FileWriter& write, WriteFailure& failure);

}  // namespace quorval
