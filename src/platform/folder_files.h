// The files a sysop keeps in a folder of their own, as the viewer looks them up: by a name in
// any case, as the old systems that wrote them named them, and read no further than needed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorval {

// True when the folder can be listed; false with the system's reason.
bool folder_readable(const std::string& folder, std::string& reason);

// The path of the file in the folder whose name equals name in any case; false when none does.
bool find_file_any_case(const std::string& folder, std::string_view name, std::string& path);

// Reads at most limit bytes from the start of a regular file; false, with the reason, for
// anything else (a folder, a FIFO, a device) or when it cannot be read.
bool read_file_start(const std::string& path, std::size_t limit, std::string& bytes,
                     std::string& reason);

}  // namespace quorval
