// Images of the screen as |1C copies them to the clipboard and |1P and |1I put them back.
#pragma once

#include <cstdint>
#include <vector>

#include "view/painter.h"

namespace quorval::view {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // colour numbers, row by row
  bool empty() const { return width == 0 || height == 0; }
};

// The area of the screen between two corners given in either order, or no image when the area
// reaches past the screen, which the terminal refuses to copy. The image's storage is kept for
// the next copy into it.
void copy_image(const Canvas& canvas, Rect area, Image& image);
inline Image copy_image(const Canvas& canvas, Rect area) {
  Image image;
  copy_image(canvas, area, image);
  return image;
}

enum class PutOutcome {
  kDrawn,
  kClippedBelow,    // rows below the screen's bottom are cut off
  kPastRightEdge,   // the image would reach past the viewport's right edge: nothing drawn
  kPastBottomEdge,  // an icon would reach past the viewport's bottom edge: nothing drawn
  kUnknownMode,     // a write mode other than copy, xor, or, and, not: nothing drawn
};

// How far down an image may reach: the clipboard's is cut off at the screen's bottom, whatever
// the viewport's, and an icon must end above the viewport's bottom.
enum class Reach { kCutAtScreenBottom, kWithinViewport };

// Puts the image with its top left corner at (x, y) on the screen in one of the write modes.
// An image that would reach past the viewport's right edge is not drawn at all, nor one that
// reaches further down than it may.
PutOutcome put_image(Painter& painter, const Image& image, int x, int y, int mode,
                     Reach reach = Reach::kCutAtScreenBottom);

}  // namespace quorval::view
