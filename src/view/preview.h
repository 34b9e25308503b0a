// What drawing a RIP file makes: the picture, the text window as the file left it, and what a
// caller would not see as meant.
#pragma once

#include "view/canvas.h"
#include "view/text_window.h"
#include "view/warnings.h"

namespace quorval::view {

struct Preview {
  Canvas canvas;
  TextWindow window;
  Warnings warnings;
};

}  // namespace quorval::view
