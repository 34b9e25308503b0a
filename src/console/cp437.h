// The 256 glyphs of code page 437, the character set every printed byte belongs to.
#pragma once

#include <string>
#include <string_view>

namespace quorval {

// The Unicode character that shows the glyph of a CP437 byte. Byte 0 is a blank cell and is
// given as U+0020, so that no glyph turns into a control character.
char32_t cp437_glyph(unsigned char byte);

// Appends the UTF-8 encoding of each byte's glyph.
void append_cp437_as_utf8(std::string& out, std::string_view text);

}  // namespace quorval
