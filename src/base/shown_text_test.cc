// What a message line shows of a name or a text from a file.
#include "base/shown_text.h"

#include <gtest/gtest.h>

namespace quorval {
namespace {

// And only text whose bytes from 0x80 up all show as themselves reads as UTF-8.
TEST(ShownText, ControlsAndBytesOutsideUtf8ShowAsHex) {
  const struct {
    std::string_view text, shown;
    bool utf8 = false;
  } cases[] = {
      {"plain text, 100 %", "plain text, 100 %"},
      {"a\tb\r\n\x1b[2J\x07\x7f", "a\\x09b\\x0d\\x0a\\x1b[2J\\x07\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       true},
      {"\xdb CP437 \xb0", "\\xdb CP437 \\xb0"},  // a lead byte alone, a continuation alone
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b"
       "31m"},                                                  // a C1 control in UTF-8
      {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong forms
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // past U+10FFFF
      {"cut \xe2\x82", "cut \\xe2\\x82"},                       // a character cut short
      {std::string_view("\0z", 2), "\\x00z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(c.text), c.shown) << c.text;
    EXPECT_EQ(reads_as_utf8(c.text), c.utf8) << c.text;
  }
  EXPECT_FALSE(reads_as_utf8("Caf\xc3\xa9 in CP437: Caf\x82")) << "a byte outside UTF-8 among them";
}

}  // namespace
}  // namespace quorval
