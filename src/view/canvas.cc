#include "view/canvas.h"

namespace quorval::view {

// An EGA colour's six bits are rgbRGB: the upper-case bits give two thirds of the gun's
// strength, the lower-case ones a third.
Rgb ega_colour(int ega_index) {
  const auto gun = [ega_index](int strong, int weak) {
    return static_cast<std::uint8_t>(((ega_index >> strong) & 1) * 170 +
                                     ((ega_index >> weak) & 1) * 85);
  };
  return {gun(2, 5), gun(1, 4), gun(0, 3)};
}

}  // namespace quorval::view
