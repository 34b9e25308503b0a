// A whole RIP file drawn as the terminal shows it, with what a caller would not see as meant.
#pragma once

#include <string>
#include <string_view>

#include "fonts/fonts.h"
#include "view/canvas.h"
#include "view/text_window.h"
#include "view/warnings.h"

namespace quorval::view {

struct Preview {
  Canvas canvas;
  TextWindow window;  // the text window as the file left it
  Warnings warnings;
};

// Fonts 1 to 10 come from the files given, or from the stand-ins where a font has none; icons
// from the folder named, or none when it is empty.
void render_rip_file(std::string_view file, Preview& preview,
                     const fonts::FontFiles* fonts = nullptr, const std::string& icons = {});

}  // namespace quorval::view
