// The commands that copy the screen to the clipboard and put images on it: |1C, |1P, |1I and
// the icons of |1U's buttons.
#pragma once

#include <string_view>

#include "view/icon_file.h"
#include "view/images.h"
#include "view/painter.h"
#include "view/shapes.h"
#include "view/warnings.h"

namespace quorval::view {

// |1C: the area between two corners, in the viewport's coordinates, onto the clipboard.
void copy_to_clipboard(const Painter& painter, Rect area, Image& clipboard, Warnings& warnings,
                       int line);

// |1P: the clipboard's image at (x, y) of the viewport, in one of the write modes.
void paste_clipboard(Painter& painter, Point p, int mode, const Image& clipboard,
                     Warnings& warnings, int line);

// |1I: the named icon at (x, y) of the viewport, and onto the clipboard when asked.
void stamp_icon(Painter& painter, Point p, int mode, bool to_clipboard, std::string_view name,
                IconShelf& icons, Image& clipboard, Warnings& warnings, int line);

}  // namespace quorval::view
