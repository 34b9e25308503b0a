// The canvas as an indexed PNG: 16 palette entries, 4 bits a pixel.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "view/canvas.h"

namespace quorval::view {

struct PngShape {
  int scale = 1;        // each pixel a square of this many
  bool aspect = false;  // rows stretched to 480, the shape an EGA monitor shows
};

// Writes the PNG to an open file; on failure, libpng's reason.
bool write_png(std::FILE* file, const Canvas& canvas, const PngShape& shape, std::string& reason);

// A PNG of any colour type read back as colour numbers of the default palette, for comparing
// pictures; false when it cannot be read, or a pixel's colour is not one of the palette's.
bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& pixels);

}  // namespace quorval::view
