// The canvas as an indexed PNG: 16 palette entries, 4 bits a pixel. The chunks are this file's
// own over zlib's deflate, so that every system writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/whole_files.h"
#include "view/canvas.h"

namespace quorval::view {

struct PngShape {
  int scale = 1;        // each pixel a square of this many
  bool aspect = false;  // rows stretched to 480, the shape an EGA monitor shows
};

// Gives the PNG's bytes to the sink in order; false when the sink refused them, std::bad_alloc
// when memory is short.
bool write_png(const Canvas& canvas, const PngShape& shape, const ByteSink& sink);

// A PNG of 8 bits a sample (grey, RGB, with or without alpha) or of a palette (1 to 8 bits),
// not interlaced, decoded: its palette when it has one, each pixel's palette index and each
// pixel's colour (alpha dropped). False for anything else or a broken file.
struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> palette;  // r, g, b of each entry
  std::vector<std::uint8_t> indices;  // for a palette image
  std::vector<std::uint8_t> rgb;      // r, g, b of each pixel
};
bool decode_png(std::string_view bytes, PngImage& image);

// A PNG read back as colour numbers of the default palette, for comparing pictures; false
// when it cannot be read, or a pixel's colour is not one of the palette's.
bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& pixels);

}  // namespace quorval::view
