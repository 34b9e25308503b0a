// Small BGI stroked font files made by the tests, of the layout a sysop's files have: the
// copyright text and its end mark, the font header's offset, then the header, each glyph's
// offset and width, and the strokes.
#pragma once

#include <string>
#include <vector>

namespace quorval::testing {

struct ChrPoint {
  bool draw;  // a stroke to the point, else a pen move
  int x, y;   // font units, y upwards from the baseline
};

struct ChrGlyph {
  int width;
  std::vector<ChrPoint> points;
};

// The glyphs are those of bytes first, first + 1, and so on.
std::string chr_file(int cap, int descent, int first, const std::vector<ChrGlyph>& glyphs);

// Glyphs from byte `first` that point into the strokes of one shape, each at its offset in
// bytes, as a hostile file's may: the file holds the shape once. They take the shape's width.
std::string chr_file_of_one_shape(int cap, int descent, int first,
                                  const std::vector<std::size_t>& offsets, const ChrGlyph& shape);

// Where in such a file the font's header begins.
inline constexpr std::size_t kChrHeader = 0x80;

}  // namespace quorval::testing
