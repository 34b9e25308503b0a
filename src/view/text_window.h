// The text window drawn: what changes in it is drawn onto the canvas before the next command
// and at the end, so that the picture changes in the file's order: a glyph or an erase covers
// the graphics before it, and is covered by those after it.
#pragma once

#include "text_window/text_window.h"
#include "view/canvas.h"
#include "view/warnings.h"

namespace quorval::view {

// Brings the canvas up to date with the window: moves its pixels up by the rows scrolled and
// draws the cells written since the last call, blinking cells in their visible phase.
void draw_text_window(TextWindow& window, Canvas& canvas);

// At the end of the file: lines that wrapped at the right edge, were written over in the
// bottom row, were scrolled away, or moved the cursor past an edge, each kind as one warning
// with its count.
void finish_text_window(const TextWindow& window, Warnings& warnings);

}  // namespace quorval::view
