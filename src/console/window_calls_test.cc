/*
 * Checks the translation from effects to window calls as plain values, so no console window is
 * needed. Whole calls are compared, which covers position, last row, attribute and glyphs
 * together. The end call is tested separately, from a model whose row and column are set by hand.
 */
#include "console/window_calls.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorval {
namespace {

std::vector<WindowCall> calls_of(const ConsoleEffect& effect) {
  std::vector<WindowCall> calls;
  append_window_calls(calls, effect);
  return calls;
}

TEST(WindowCalls, EachEffectBecomesOneCallInPcColours) {
  struct Case {
    const char* name;
    ConsoleEffect effect;
    WindowCall call;
  };
  // The attribute reads as background digit, then foreground digit: 15 on 1 is 0x1F and 7 on 4 is
  // 0x47. Clear reaches row 25, whereas scroll stops at row 24.
  const Case cases[] = {
      {"clear", {EffectKind::kClear, 0, 0, 15, 1, {}}, {WindowCallKind::kFill, 1, 1, 25, 0x1F, {}}},
      {"put",
       {EffectKind::kPut, 3, 7, 14, 0, "Hi"},
       {WindowCallKind::kWrite, 3, 7, 3, 0x0E, u"Hi"}},
      // Blinking yellow shows as yellow; a bright background as its dark half.
      {"blink",
       {EffectKind::kPut, 1, 1, 30, 12, "A"},
       {WindowCallKind::kWrite, 1, 1, 1, 0x4E, u"A"}},
      {"glyphs",
       {EffectKind::kPut, 25, 79, 7, 0, "\xC9\x01"},
       {WindowCallKind::kWrite, 25, 79, 25, 0x07, u"\u2554\u263A"}},
      {"scroll",
       {EffectKind::kScroll, 0, 0, 7, 4, {}},
       {WindowCallKind::kScroll, 1, 1, 24, 0x47, {}}},
  };
  for (const Case& c : cases) {
    const std::vector<WindowCall> calls = calls_of(c.effect);
    // An assertion that stops the test, because calls[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0], c.call) << c.name;
  }
}

TEST(WindowCalls, RedirectedEffectsMakeNoCalls) {
  EXPECT_TRUE(calls_of({EffectKind::kRedirectedText, 0, 0, 7, 0, "x"}).empty());
  EXPECT_TRUE(calls_of({EffectKind::kRedirectedLineEnd, 0, 0, 7, 0, {}}).empty());
}

TEST(WindowCalls, EndPutsTheCursorBelowAnUnfinishedLine) {
  ConsoleModel model;
  model.row = 2;
  model.column = 1;
  EXPECT_EQ(window_end_call(model), (WindowCall{WindowCallKind::kRestore, 2, 1, 2, 0x07, {}}));
  // Only the column changes, so the move from row 2 to row 3 comes from the unfinished line alone.
  model.column = 15;
  EXPECT_EQ(window_end_call(model), (WindowCall{WindowCallKind::kRestore, 3, 1, 3, 0x07, {}}));
}

}  // namespace
}  // namespace quorval
