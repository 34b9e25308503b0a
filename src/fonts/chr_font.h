// A sysop's BGI stroked font file (TRIP.CHR and its kin): a header, a width table and each
// glyph's pen moves and strokes.
#pragma once

#include <string>
#include <string_view>

#include "fonts/stroked_glyphs.h"

namespace quorval::fonts {

// A glyph with more points than any font needs is cut there.
inline constexpr std::uint32_t kMostPointsPerGlyph = 2048;

// Reads the file's bytes into `font`; false, with the reason, for bytes that are not such a
// font or end before their tables and strokes do.
bool read_chr_font(std::string_view bytes, StrokedFont& font, std::string& reason);

}  // namespace quorval::fonts
