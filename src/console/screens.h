// Everything the program shows while it converts, and the usage screen.
#pragma once

#include <string_view>

#include "console/console.h"

namespace quorval {

void show_banner_box(Console& console);
void show_progress(Console& console, std::string_view base_text);
void pause();
void show_done(Console& console, std::string_view rip_file_name);
void show_completion(Console& console);
void show_usage(Console& console);

}  // namespace quorval
