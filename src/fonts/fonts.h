// RIPscrip's fonts as the viewer has them: the style |Y sets, and a text's extent. Font 0 is
// the 8 x 8 bitmap font; fonts 1 to 10 are stroked, each drawn from the sysop's font file when
// one was read, else from a built-in stand-in that measures the same.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/stroked_glyphs.h"
#include "fonts/stroked_metrics.h"

namespace quorval::fonts {

// The stroked fonts read from a sysop's files; a font without one is drawn by its stand-in.
struct FontFiles {
  std::array<std::optional<StrokedFont>, kStrokedFontCount> fonts;
};

// The state set by |Y: font number, direction (0 horizontal, 1 vertical), size (1 to 10), and
// the files its stroked fonts come from (none: the stand-ins).
struct FontStyle {
  int font = kDefaultFont;
  int direction = 0;
  int size = 1;
  const FontFiles* files = nullptr;
};

// Reads the ten font files (TRIP.CHR ... BOLD.CHR, any case) found in `directory`. Each that
// is missing or cannot be read leaves its font to the stand-in, with a message in `problems`.
void read_font_files(const std::string& directory, FontFiles& files,
                     std::vector<std::string>& problems);

// Font 1 to 10's stand-in: Hershey's shapes, placed and sized by the font's metrics.
const StrokedFont& stand_in(int font);

// Whether a stroked font of the style is drawn by its stand-in.
bool drawn_by_stand_in(const FontStyle& style);

// How far the text reaches from its starting point, as the terminals measure it.
TextExtent text_extent(const FontStyle& style, std::string_view text);

// How far the pen moves along a horizontal text as it is drawn: each glyph's advance scaled on
// its own, which can come short of the text's extent by a pixel a glyph.
int pen_travel(const FontStyle& style, std::string_view text);

// The stroked font a style draws with: the sysop's file, or else the stand-in, which measures
// as the font's metrics do.
const StrokedFont& stroked_font(const FontStyle& style);

// What the terminals place a button's label by: its capitals' rows, from the top of the text
// (where it is drawn from) to their top row and from there to their bottom row (the baseline's
// row); a descender's depth below that; whether the label has a letter that hangs below the
// line; and how many pixels lower the font's labels sit than that places them.
struct LabelGlyphs {
  int capitals_top;
  int capitals;
  int depth;
  bool descends;
  int sink;
};
LabelGlyphs label_glyphs(const FontStyle& style, std::string_view text);

}  // namespace quorval::fonts
