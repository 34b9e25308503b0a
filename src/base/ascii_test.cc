// Case in names and keys: the 26 letters alone have one, as the old systems had it.
#include "base/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace quorval {
namespace {

// Runs over all 256 byte values, so that bytes from 0x80 up, negative where char is signed, are
// shown to pass through unchanged.
TEST(AsciiCase, OnlyTheLettersAToZHaveACase) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool lower = byte >= 'a' && byte <= 'z';
    SCOPED_TRACE(byte);
    EXPECT_EQ(ascii_upper(c), lower ? static_cast<char>(byte - 32) : c);
  }
  // The backquote (0x60) and the brace (0x7B) are the neighbours of a and z, where a range check
  // one off would show.
  EXPECT_EQ(ascii_upper(std::string_view("hello1.bbs \x82\xe9~`{")), "HELLO1.BBS \x82\xe9~`{");
}

TEST(AsciiCase, NamesAreTheSameInAnyCaseOfTheirLetters) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  // The two bytes of each of the last three pairs differ by 32, just as a letter's two cases do,
  // so a comparison that merely ignored that bit would wrongly match them.
  for (const Case& c : {Case{"Tiny.Icn", "TINY.ICN", true}, Case{"", "", true},
                        Case{"TINY.ICN", "TINY.ICN ", false}, Case{"@", "`", false},
                        Case{"[", "{", false}, Case{"\xC9", "\xE9", false}}) {
    SCOPED_TRACE(std::string(c.a) + " | " + std::string(c.b));
    EXPECT_EQ(same_in_ascii_case(c.a, c.b), c.same);
    EXPECT_EQ(same_in_ascii_case(c.b, c.a), c.same);
  }
}

}  // namespace
}  // namespace quorval
