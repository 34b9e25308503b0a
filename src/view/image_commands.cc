/*
 * Turns the clipboard and icon commands into calls of copy_image and put_image, and their refusals
 * into warnings. Points arrive in the viewport's coordinates and are moved to the screen's here,
 * since the image functions take screen positions. The clipboard is an image the caller owns: a
 * copy or a drawn icon replaces it, a refused copy empties it, and a paste only reads it.
 */
#include "view/image_commands.h"

#include <string>

namespace quorval::view {

namespace {

std::string corner(Point p) {
  std::string text(1, '(');
  text += std::to_string(p.x);
  text += ',';
  text += std::to_string(p.y);
  text += ')';
  return text;
}

std::string size_of(const Image& image) {
  return std::to_string(image.width) + " x " + std::to_string(image.height);
}

// An image put at p of the viewport, with the warning a caller's screen calls for; false when
// none of it is drawn. One cut off at the screen's bottom is drawn so by every terminal.
bool put(Painter& painter, const std::string& what, const Image& image, Point p, int mode,
         Reach reach, Warnings& warnings, int line) {
  const Point screen{painter.viewport.x0 + p.x, painter.viewport.y0 + p.y};
  // Warnings name p as the command gave it, not the screen position, so that it can be found in
  // the file.
  const auto not_drawn = [&](const std::string& edge) {
    warn(warnings, WarningKind::kImageNotDrawn, line,
         what + " (" + size_of(image) + ") at " + corner(p) + " would reach past the viewport's " +
             edge + " edge; the terminal draws none of it",
         what + " " + edge);
  };
  switch (put_image(painter, image, screen.x, screen.y, mode, reach)) {
    case PutOutcome::kDrawn:
    case PutOutcome::kClippedBelow:
      return true;
    case PutOutcome::kPastRightEdge:
      not_drawn("right");
      break;
    case PutOutcome::kPastBottomEdge:
      not_drawn("bottom");
      break;
    case PutOutcome::kUnknownMode:
      warn(warnings, WarningKind::kImageNotDrawn, line,
           what + " in write mode " + std::to_string(mode) +
               ", which is none of copy, xor, or, and, not (0 to 4); not drawn",
           what + " mode");
      break;
  }
  return false;
}

}  // namespace

void copy_to_clipboard(const Painter& painter, Rect area, Image& clipboard, Warnings& warnings,
                       int line) {
  // The area is moved but not clipped to the viewport: with the viewport at (100,50),
  // (10,10)-(12,11) is read from (110,60)-(112,61).
  const Rect& v = painter.viewport;
  copy_image(painter.canvas, {v.x0 + area.x0, v.y0 + area.y0, v.x0 + area.x1, v.y0 + area.y1},
             clipboard);
  // Empty here can only mean refused, since a copied area is at least 1 x 1. A right edge of 640
  // is already one past the last column, 639.
  if (clipboard.empty()) {
    warn(warnings, WarningKind::kImageNotDrawn, line,
         "|1C area " + corner({area.x0, area.y0}) + "-" + corner({area.x1, area.y1}) +
             " reaches past the screen; the terminal copies nothing and empties the clipboard",
         "|1C");
  }
}

void paste_clipboard(Painter& painter, Point p, int mode, const Image& clipboard,
                     Warnings& warnings, int line) {
  if (clipboard.empty()) {
    warn(warnings, WarningKind::kImageMissing, line,
         "|1P puts the clipboard's image, but the clipboard holds none; nothing drawn");
    return;
  }
  put(painter, "|1P image", clipboard, p, mode, Reach::kCutAtScreenBottom, warnings, line);
}

void stamp_icon(Painter& painter, Point p, int mode, bool to_clipboard, std::string_view name,
                IconShelf& icons, Image& clipboard, Warnings& warnings, int line) {
  // find_icon is handed the warnings and the line, so a null result is not warned about again
  // here.
  const Image* icon = find_icon(icons, name, line, warnings);
  if (icon == nullptr) return;
  // An icon the terminal does not draw does not reach the clipboard either.
  if (put(painter, "|1I icon " + std::string(name), *icon, p, mode, Reach::kWithinViewport,
          warnings, line) &&
      to_clipboard) {
    // A copy of the pixels, so later changes to the clipboard leave the shelf's icon as it was.
    clipboard = *icon;
  }
}

}  // namespace quorval::view
