// The commands that copy the screen to the clipboard and put images on it: |1C, |1P, |1I and
// the icons of |1U's buttons.
#pragma once

#include <string_view>

#include "view/commands.h"

namespace quorval::view {

// |1C: the area between two corners, in the viewport's coordinates, onto the clipboard.
void copy_to_clipboard(Renderer& r, int line, Rect area);

// |1P: the clipboard's image at (x, y) of the viewport, in one of the write modes.
void paste_clipboard(Renderer& r, int line, Point p, int mode);

// |1I: the named icon at (x, y) of the viewport, and onto the clipboard when asked.
void stamp_icon(Renderer& r, int line, Point p, int mode, bool to_clipboard, std::string_view name);

}  // namespace quorval::view
