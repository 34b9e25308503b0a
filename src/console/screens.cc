#include "console/screens.h"

namespace quorval {

void show_banner_box(Console&) {}
void show_progress(Console&, std::string_view) {}
void pause() {}
void show_done(Console&, std::string_view) {}
void show_completion(Console&) {}
void show_usage(Console&) {}

}  // namespace quorval
