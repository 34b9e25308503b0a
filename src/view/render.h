// A whole RIP file drawn as the terminal shows it, with what a caller would not see as meant.
#pragma once

#include <string_view>

#include "view/canvas.h"
#include "view/text_window.h"
#include "view/warnings.h"

namespace quorval::view {

struct Preview {
  Canvas canvas;
  TextWindow window;  // the text window as the file left it
  Warnings warnings;
};

void render_rip_file(std::string_view file, Preview& preview);

}  // namespace quorval::view
