// Text drawn on the graphics screen by |@, |T and button labels, in the font of |Y.
#pragma once

#include <string_view>

#include "view/painter.h"
#include "view/stroked_font.h"

namespace quorval::view {

// Draws the text with its top-left corner at (x, y) in screen coordinates.
void draw_text(Painter& painter, const FontStyle& style, int x, int y, std::string_view text,
               int colour);

// The height a label is centred by: to the baseline, or to the lowest descender.
int label_height(const FontStyle& style, bool with_descenders);

}  // namespace quorval::view
