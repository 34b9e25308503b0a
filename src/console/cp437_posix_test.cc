/*
 * Checks the CP437 glyph table against the system's iconv and, for bytes where that gives no
 * picture, against glyphs written out by hand. Further tests cover whole texts and the table's
 * uniqueness. The expected whole text is built from single-byte conversions, so it relies on the
 * tests that check those.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

#include "console/cp437.h"

namespace quorval {
namespace {

// The system's own CP437 converter, for the bytes it gives glyphs (not the control range).
std::string system_utf8(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  // iconv moves the pointers on and lowers the counts as it works, so the length is what was used
  // of the 8 bytes: C9 leaves 5 and gives a string of 3.
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* in_pointer = in;
  char* out_pointer = out;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
  iconv_close(converter);
  return std::string(out, sizeof out - out_left);
}

std::string table_utf8(unsigned char byte) {
  std::string out;
  // Built with a count, not from a C string, so that byte 0 is a character of the text and not its
  // end.
  append_cp437_as_utf8(out, std::string(1, static_cast<char>(byte)));
  return out;
}

TEST(Cp437, PrintableBytesMatchTheSystemsCodePage) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    // 7F belongs with the control range; its picture, U+2302, is checked in the next test.
    if (byte == 0x7F) continue;
    EXPECT_EQ(table_utf8(static_cast<unsigned char>(byte)),
              system_utf8(static_cast<unsigned char>(byte)))
        << "byte " << byte;
  }
}

TEST(Cp437, FrameGlyphsAndTheControlRangeShowTheirPictures) {
  const struct {
    unsigned char byte;
    char32_t glyph;
    const char* utf8;
  } cases[] = {
      {0xC9, U'\u2554', "\xE2\x95\x94"},
      {0xCD, U'\u2550', "\xE2\x95\x90"},
      {0xBB, U'\u2557', "\xE2\x95\x97"},
      {0xBA, U'\u2551', "\xE2\x95\x91"},
      {0xC8, U'\u255A', "\xE2\x95\x9A"},
      {0xBC, U'\u255D', "\xE2\x95\x9D"},
      {0x41, U'A', "A"},
      {0x00, U' ', " "},
      {0x01, U'\u263A', "\xE2\x98\xBA"},
      {0x1F, U'\u25BC', "\xE2\x96\xBC"},
      {0x7F, U'\u2302', "\xE2\x8C\x82"},
      {0xE1, U'\u00DF', "\xC3\x9F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_glyph(c.byte), c.glyph) << int{c.byte};
    EXPECT_EQ(table_utf8(c.byte), c.utf8) << int{c.byte};
  }
}

// A whole text, glyphs of one, two and three bytes mixed, after what the output already holds.
TEST(Cp437, ATextIsTheGlyphsOfItsBytesInTurn) {
  std::string text;
  std::string expected = "kept";
  // Counts down so that byte 0 is in the text as well, and the text already in the output shows
  // that the call appends.
  for (int byte = 0xFF; byte >= 0; --byte) {
    text += static_cast<char>(byte);
    expected += table_utf8(static_cast<unsigned char>(byte));
  }
  std::string out = "kept";
  append_cp437_as_utf8(out, text);
  EXPECT_EQ(out, expected);
}

TEST(Cp437, EveryByteHasItsOwnPrintableGlyph) {
  std::set<char32_t> glyphs;
  // Starts at 1 because byte 0 shares the blank, U+0020, with byte 20.
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const char32_t glyph = cp437_glyph(static_cast<unsigned char>(byte));
    EXPECT_GE(glyph, U' ') << "byte " << byte << " would be a control character";
    EXPECT_NE(glyph, U'\u007F') << "byte " << byte;
    glyphs.insert(glyph);
  }
  // The set drops duplicates, so 255 entries from 255 bytes mean that no two share a glyph.
  EXPECT_EQ(glyphs.size(), 255u);
}

}  // namespace
}  // namespace quorval
