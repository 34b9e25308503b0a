/*
 * Puts a small font together in memory: signature text, zeros up to kChrHeader, header, offset
 * table, width table, strokes. chr_file stores its glyphs' strokes one after another and notes
 * where each began, while chr_file_of_one_shape takes the offsets as given and stores one set of
 * strokes; both pass their tables to file_of.
 */
#include "support/chr_file.h"

namespace quorval::testing {

namespace {

// Low byte first, and only the low 16 bits: 0x1234 becomes 34 12.
void put_word(std::string& out, std::size_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

std::string strokes_of(const ChrGlyph& glyph) {
  std::string strokes;
  for (const ChrPoint& p : glyph.points) {
    // Coordinates keep seven bits, so -1 becomes 0x7F: a stroke to (3, -1) gives 83 FF, a pen move
    // there 83 7F.
    strokes += static_cast<char>((p.x & 0x7F) | 0x80);
    strokes += static_cast<char>((p.y & 0x7F) | (p.draw ? 0x80 : 0));
  }
  return strokes + std::string(2, '\0');
}

// The file of glyphs with these offsets into the strokes and these widths.
std::string file_of(int cap, int descent, int first, const std::vector<std::size_t>& offsets,
                    const std::vector<int>& widths, const std::string& strokes) {
  std::string out =
      "PK\x08\x08"
      "BGI Stroked Font V1.1 - made by a test\r\n\x1a";
  put_word(out, kChrHeader);
  out += "TEST";
  out.resize(kChrHeader, '\0');
  out += '+';
  put_word(out, offsets.size());
  out += '\0';
  out += static_cast<char>(first);
  // Where the strokes begin, counted from the '+': 16 header bytes, then two of offset and one of
  // width per glyph, so 22 for two glyphs.
  put_word(out, 16 + 3 * offsets.size());
  out += '\0';
  out += static_cast<char>(cap);
  out += '\0';
  out += static_cast<char>(descent);
  out += std::string(5, '\0');
  for (const std::size_t offset : offsets) put_word(out, offset);
  for (const int width : widths) out += static_cast<char>(width);
  return out + strokes;
}

}  // namespace

std::string chr_file(int cap, int descent, int first, const std::vector<ChrGlyph>& glyphs) {
  std::string strokes;
  std::vector<std::size_t> offsets;
  std::vector<int> widths;
  for (const ChrGlyph& glyph : glyphs) {
    offsets.push_back(strokes.size());
    widths.push_back(glyph.width);
    strokes += strokes_of(glyph);
  }
  return file_of(cap, descent, first, offsets, widths, strokes);
}

std::string chr_file_of_one_shape(int cap, int descent, int first,
                                  const std::vector<std::size_t>& offsets, const ChrGlyph& shape) {
  return file_of(cap, descent, first, offsets, std::vector<int>(offsets.size(), shape.width),
                 strokes_of(shape));
}

}  // namespace quorval::testing
