// A whole RIP file drawn as the terminal shows it, with what a caller would not see as meant.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fonts/fonts.h"
#include "view/preview.h"

namespace quorval::view {

// Fonts 1 to 10 come from the files given, or from the stand-ins where a font has none; icons
// from the folder named, or none when it is empty.
void render_rip_file(std::string_view file, Preview& preview,
                     const fonts::FontFiles* fonts = nullptr, const std::string& icons = {});
// The same, rewriting the file's bytes as they are read, so that no text is copied whole.
void render_rip_file(std::span<char> file, Preview& preview, const fonts::FontFiles* fonts,
                     const std::string& icons);

}  // namespace quorval::view
