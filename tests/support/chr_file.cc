/*
 * Serialises glyphs into a font file, collecting the strokes in a separate string first because
 * the offset table written ahead of them needs each glyph's position.
 */
#include "support/chr_file.h"

namespace quorval::testing {

namespace {

void put_word(std::string& out, std::size_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

}  // namespace

std::string chr_file(int cap, int descent, int first, const std::vector<ChrGlyph>& glyphs) {
  std::string out = "PK\x08\x08" "BGI Stroked Font V1.1 - made by a test\r\n\x1a";
  put_word(out, kChrHeader);
  out += "TEST";
  out.resize(kChrHeader, '\0');
  std::string strokes;
  std::vector<std::size_t> offsets;
  for (const ChrGlyph& glyph : glyphs) {
    offsets.push_back(strokes.size());
    for (const ChrPoint& p : glyph.points) {
      // The top bit of the y byte tells a stroke from a move: a stroke to x 5, y -2 gives 0x85
      // 0xFE, a move 0x85 0x7E.
      strokes += static_cast<char>((p.x & 0x7F) | 0x80);
      strokes += static_cast<char>((p.y & 0x7F) | (p.draw ? 0x80 : 0));
    }
    strokes += std::string(2, '\0');
  }
  out += '+';
  put_word(out, glyphs.size());
  out += '\0';
  out += static_cast<char>(first);
  // Strokes start after 16 fixed header bytes and 3 per glyph (offset 2, width 1): 22 for two
  // glyphs.
  put_word(out, 16 + 3 * glyphs.size());
  out += '\0';
  out += static_cast<char>(cap);
  out += '\0';
  out += static_cast<char>(descent);
  out += std::string(5, '\0');
  for (const std::size_t offset : offsets) put_word(out, offset);
  for (const ChrGlyph& glyph : glyphs) out += static_cast<char>(glyph.width);
  return out + strokes;
}

}  // namespace quorval::testing
