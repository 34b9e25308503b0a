/*
 * Checks make_rip_names through a table of texts with the base and name that each must give, then
 * with texts that have too few characters to replace.
 */
#include "convert/rip_file.h"

#include <gtest/gtest.h>

#include "base/error_codes.h"
#include "support/failure_code.h"

namespace quorval {
namespace {

TEST(MakeRipNames, ReplacesTheLastThreeCharacters) {
  struct Case {
    const char* command_line_text;
    const char* base_text;
    const char* rip_file_name;
  };
  // The cut counts characters and looks for no dot: HELLO1.AN loses its dot, and in the last case
  // the trailing space is one of the three, which leaves HELLO1.B.
  const Case cases[] = {
      {"HELLO1.BBS", "HELLO1.", "HELLO1.RIP"},
      {"HELLO1.AN", "HELLO1", "HELLO1RIP"},
      {"WELCOME", "WELC", "WELCRIP"},
      {"C:\\BBS\\MENU.ANS", "C:\\BBS\\MENU.", "C:\\BBS\\MENU.RIP"},
      {"ABC", "", "RIP"},
      {"NEWS.RIP", "NEWS.", "NEWS.RIP"},
      {"HELLO1.BBS ", "HELLO1.B", "HELLO1.BRIP"},
  };
  for (const Case& c : cases) {
    const RipNames names = make_rip_names(c.command_line_text);
    EXPECT_EQ(names.base_text, c.base_text) << c.command_line_text;
    EXPECT_EQ(names.rip_file_name, c.rip_file_name) << c.command_line_text;
  }
}

TEST(MakeRipNames, FewerThanThreeCharactersIsIllegal) {
  for (const char* text : {"AB", "A"}) {
    EXPECT_EQ(testing::failure_code([&] { make_rip_names(text); }), kIllegalFunctionCall) << text;
  }
}

}  // namespace
}  // namespace quorval
