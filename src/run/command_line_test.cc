/*
 * Checks how a tail becomes the screen name, and how separate arguments become that tail.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include "platform/command_tail.h"

namespace quorval {
namespace {

TEST(CommandLineText, FromTheTail) {
  struct Case {
    std::string tail;
    std::string text;
  };
  // The tab case shows that only spaces are skipped; the explicit length 5 keeps the NUL inside
  // the string.
  const Case cases[] = {
      {"", ""},
      {"    ", ""},
      {"  hello1.bbs", "HELLO1.BBS"},
      {"hello1.bbs  ", "HELLO1.BBS  "},
      {"\thello", "\tHELLO"},
      {"my screen.ans", "MY SCREEN.ANS"},
      {"a\rb", "A"},
      {std::string("ab\0cd", 5), "AB"},
      {"\x82\xe9z", "\x82\xe9Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(command_line_text(c.tail), c.text) << c.tail;
}

TEST(CommandLineText, ArgumentsJoinWithSingleSpaces) {
  const char* argv[] = {"quorval", "my", "screen.ans"};
  EXPECT_EQ(command_tail(3, argv), "my screen.ans");
  // With the program name alone there is nothing to join.
  EXPECT_EQ(command_tail(1, argv), "");
}

}  // namespace
}  // namespace quorval
