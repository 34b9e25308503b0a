// The calls that carry the console's effects to a console driven by calls rather than by
// ECMA-48: PC colour attributes as they are, the glyphs as UTF-16, blink shown as its colour.
#pragma once

#include <vector>

#include "console/console_model.h"
#include "platform/console_window.h"

namespace quorval {

void append_window_calls(std::vector<WindowCall>& out, const ConsoleEffect& effect);

// Puts the console's own look back and the cursor at column 1 of the model's row, or of the
// row below it when a line is unfinished.
WindowCall window_end_call(const ConsoleModel& model);

}  // namespace quorval
