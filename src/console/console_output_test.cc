/*
 * Checks the exact bytes made for single effects, without a terminal or a console. Effects are
 * built by hand and appended to a local string, which is compared whole, so a change in the order
 * of position, colours and glyphs fails here even if a terminal would show the same picture.
 */
#include "console/console_output.h"

#include <gtest/gtest.h>

namespace quorval {
namespace {

// Puts the text at row 17, column 3, so each expected string built on this helper starts with the
// same position sequence.
std::string put_bytes(int foreground, int background, std::string_view text,
                      TerminalCharset charset = TerminalCharset::kUtf8) {
  std::string out;
  append_terminal_bytes(out, {EffectKind::kPut, 17, 3, foreground, background, text}, charset);
  return out;
}

TEST(ConsoleOutput, PcColoursBecomeEcmaColours) {
  // The cases cover both folds: 31 on 14 is colour 15 with blink (5, then 97) on background 6
  // (43), and 16 on 8 is blinking black on black (5, 30, 40).
  const struct {
    int foreground, background;
    const char* sgr;
  } cases[] = {
      {7, 0, "\x1b[0;37;40m"},    {15, 1, "\x1b[0;97;44m"},    {26, 0, "\x1b[0;5;92;40m"},
      {3, 9, "\x1b[0;36;44m"},    {1, 4, "\x1b[0;34;41m"},     {6, 3, "\x1b[0;33;46m"},
      {12, 0, "\x1b[0;91;40m"},   {14, 0, "\x1b[0;93;40m"},    {8, 15, "\x1b[0;90;47m"},
      {16, 8, "\x1b[0;5;30;40m"}, {31, 14, "\x1b[0;5;97;43m"}, {0, 13, "\x1b[0;30;45m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(put_bytes(c.foreground, c.background, "A"), std::string("\x1b[17;3H") + c.sgr + "A")
        << c.foreground << " on " << c.background;
  }
}

TEST(ConsoleOutput, GlyphsAreUtf8OrTheBytesThemselves) {
  // The A stands in a literal of its own, since it would otherwise extend the hex escape before
  // it. As UTF-8 the two frame bytes become three bytes each; as CP437 they pass unchanged.
  EXPECT_EQ(put_bytes(15, 1,
                      "\xC9\xCD"
                      "A"),
            "\x1b[17;3H\x1b[0;97;44m\xE2\x95\x94\xE2\x95\x90"
            "A");
  EXPECT_EQ(put_bytes(15, 1,
                      "\xC9\xCD"
                      "A",
                      TerminalCharset::kCp437),
            "\x1b[17;3H\x1b[0;97;44m\xC9\xCD"
            "A");
}

TEST(ConsoleOutput, ClearAndScrollUseTheColoursInForce) {
  std::string out;
  append_terminal_bytes(out, {EffectKind::kClear, 0, 0, 15, 1, {}}, TerminalCharset::kUtf8);
  EXPECT_EQ(out, "\x1b[0;97;44m\x1b[2J");
  out.clear();
  // The effect's row and column are 0 and play no part: the sequence goes to row 24, the last of
  // the scrolling region.
  append_terminal_bytes(out, {EffectKind::kScroll, 0, 0, 7, 2, {}}, TerminalCharset::kUtf8);
  EXPECT_EQ(out,
            "\x1b[0;37;42m\x1b[24;1H\x1b"
            "D");
}

TEST(ConsoleOutput, TheEndPutsTheCursorBelowTheLastLine) {
  ConsoleModel model;
  model.row = 21;
  model.column = 1;
  EXPECT_EQ(terminal_end_bytes(model), "\x18\x1b[?25h\x1b[r\x1b[0m\x1b[21;1H");
  // Column 3 marks an unfinished line, so a line feed follows the position; at column 1 above
  // there is none.
  model.row = 18;
  model.column = 3;
  EXPECT_EQ(terminal_end_bytes(model), "\x18\x1b[?25h\x1b[r\x1b[0m\x1b[18;1H\n");
}

TEST(ConsoleOutput, PlainLinesAreInTheFormsCharacterSetAndLineEnd) {
  const std::pair<PlainTextForm, std::string> cases[] = {
      {{false, "\n"}, "A\xE2\x95\x94\n"},  // UTF-8 of U+2554, the CP437 glyph of C9
      {{true, "\n"}, "A\xC9\n"},
      {{true, "\r\n"}, "A\xC9\r\n"},
  };
  for (const auto& [form, expected] : cases) {
    std::string out;
    // Both effects go into one string, which also shows that the second appends to the first.
    // Their positions and colours are zeros because plain output ignores them.
    append_redirected_bytes(out, {EffectKind::kRedirectedText, 0, 0, 0, 0, "A\xC9"}, form);
    append_redirected_bytes(out, {EffectKind::kRedirectedLineEnd, 0, 0, 0, 0, {}}, form);
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace quorval
