/*
 * Drives the console model without a terminal and compares the effects it appends, and the cursor
 * and colours it leaves, with expected values. Printing is checked from a table that covers both
 * the positioned screen and a redirected output, with each run's effects folded into one short
 * string so that their order is checked too. Separate tests cover what that string leaves out,
 * such as the text itself, and the operations that print nothing. Every case starts from a fresh
 * model, so none depends on what another left behind.
 */
#include "console/console_model.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error_codes.h"
#include "support/failure_code.h"

namespace quorval {
namespace {

// The effects in short: "put 5,1 x80 7/0", "scroll 7/0", "clear 15/1", "text x2", "crlf".
std::string summary(const ConsoleEffects& effects) {
  std::string out;
  for (const ConsoleEffect& e : effects) {
    // The separator goes before each effect but the first, so a list without effects gives the
    // empty string that the silent cases expect.
    if (!out.empty()) out += "; ";
    const std::string colours = std::to_string(e.foreground) + "/" + std::to_string(e.background);
    switch (e.kind) {
      case EffectKind::kClear:
        out += "clear " + colours;
        break;
      case EffectKind::kPut:
        // Only the length of the text is given, which keeps the table short; which bytes land
        // where is checked by PutsTheItemsBytesInOrderAcrossTheWrap.
        out += "put " + std::to_string(e.row) + "," + std::to_string(e.column) + " x" +
               std::to_string(e.text.size()) + " " + colours;
        break;
      case EffectKind::kScroll:
        out += "scroll " + colours;
        break;
      case EffectKind::kRedirectedText:
        out += "text x" + std::to_string(e.text.size());
        break;
      case EffectKind::kRedirectedLineEnd:
        out += "crlf";
        break;
    }
  }
  return out;
}

struct PrintCase {
  const char* name;
  // Chooses the mode the model is put in, and with it which cursor the case sets and checks
  // afterwards.
  bool redirected;
  // The cursor before the item; on a redirected model the column is the redirected column
  // and the rows are not used.
  int row;
  int column;
  std::size_t length;  // of an item of letters
  bool line_end;
  // In the notation of summary; empty when the item must cause no output.
  const char* effects;
  int end_row;
  // On the screen 81 means the wrap is pending; on a redirected output the count has no such limit
  // and reaches 101 after 100 bytes from column 1.
  int end_column;
};

// An item that starts past column 1 and would end past column 80 moves whole to the next row: 5
// letters at column 78 would end at 82 and move, 3 end at 80 and stay. From column 1 nothing is
// held back, and a long item is cut at column 80 on the screen but stays whole when redirected. A
// line end that meets a pending wrap moves down one row, not two, which is why a line of 80 leaves
// no blank row after it.
constexpr PrintCase kPrintCases[] = {
    {"line of 80 from column 1 fills one row", false, 5, 1, 80, true, "put 5,1 x80 7/0", 6, 1},
    {"81 from column 1 wraps its last glyph", false, 5, 1, 81, false,
     "put 5,1 x80 7/0; put 6,1 x1 7/0", 6, 2},
    {"100 from column 1 is not held back", false, 5, 1, 100, false,
     "put 5,1 x80 7/0; put 6,1 x20 7/0", 6, 21},
    {"5 at column 78 moves to the next row whole", false, 5, 78, 5, false, "put 6,1 x5 7/0", 6, 6},
    {"3 at column 78 fits exactly, wrap pending", false, 5, 78, 3, false, "put 5,78 x3 7/0", 5, 81},
    {"1 with the wrap pending starts the next row", false, 5, 81, 1, false, "put 6,1 x1 7/0", 6, 2},
    {"1 at column 80 fits", false, 5, 80, 1, false, "put 5,80 x1 7/0", 5, 81},
    {"2 at column 80 does not", false, 5, 80, 2, false, "put 6,1 x2 7/0", 6, 3},
    {"79 at column 2 fits", false, 5, 2, 79, false, "put 5,2 x79 7/0", 5, 81},
    {"85 at column 2 moves, then wraps", false, 5, 2, 85, false, "put 6,1 x80 7/0; put 7,1 x5 7/0",
     7, 6},
    {"empty line with the wrap pending moves one row", false, 5, 81, 0, true, "", 6, 1},
    {"empty text with the wrap pending does nothing", false, 5, 81, 0, false, "", 5, 81},
    {"line end on row 23 only moves", false, 23, 7, 0, true, "", 24, 1},
    {"line end on row 24 scrolls", false, 24, 7, 0, true, "scroll 7/0", 24, 1},
    {"line end on row 25 scrolls and comes up to 24", false, 25, 1, 0, true, "scroll 7/0", 24, 1},
    {"line of 80 on row 25 keeps row 25 and scrolls", false, 25, 1, 80, true,
     "put 25,1 x80 7/0; scroll 7/0", 24, 1},
    {"deferred wrap on row 24 scrolls", false, 24, 1, 81, false,
     "put 24,1 x80 7/0; scroll 7/0; put 24,1 x1 7/0", 24, 2},
    {"item fit on row 25 scrolls first", false, 25, 70, 20, false, "scroll 7/0; put 24,1 x20 7/0",
     24, 21},
    {"redirected line of AB", true, 1, 1, 2, true, "text x2; crlf", 1, 1},
    {"redirected 5 at column 78 moves to a new line", true, 1, 78, 5, false, "crlf; text x5", 1, 6},
    {"redirected 3 at column 78 fits", true, 1, 78, 3, false, "text x3", 1, 81},
    {"redirected 1 at column 81 starts a new line", true, 1, 81, 1, false, "crlf; text x1", 1, 2},
    {"redirected 100 from column 1 stays whole", true, 1, 1, 100, false, "text x100", 1, 101},
    {"redirected item after a long one moves", true, 1, 101, 1, true, "crlf; text x1; crlf", 1, 1},
    {"redirected empty line at column 81", true, 1, 81, 0, true, "crlf", 1, 1},
    {"redirected empty text writes nothing", true, 1, 50, 0, false, "", 1, 50},
};

TEST(ConsoleModel, PrintsByItemFitDeferredWrapAndLineEnd) {
  for (const PrintCase& c : kPrintCases) {
    SCOPED_TRACE(c.name);
    ConsoleModel model;
    model.plain_lines = c.redirected;
    if (c.redirected) {
      // 9 is neither the default nor a value the table uses, so any write to the screen cursor in
      // redirected mode would show below.
      model.row = 9;
      model.column = 9;
      model.redirected_column = c.column;
    } else {
      model.row = c.row;
      model.column = c.column;
    }
    // The effects hold views into this string, so it has to live until they have been read.
    const std::string item(c.length, 'Q');
    ConsoleEffects effects;
    model_print(model, item, c.line_end, effects);
    EXPECT_EQ(summary(effects), c.effects);
    if (c.redirected) {
      EXPECT_EQ(model.redirected_column, c.end_column);
      EXPECT_EQ(model.row, 9) << "a redirected output has no screen cursor to move";
      EXPECT_EQ(model.column, 9);
    } else {
      EXPECT_EQ(model.row, c.end_row);
      EXPECT_EQ(model.column, c.end_column);
      // Still the initial value: printing on the screen leaves the redirected count alone.
      EXPECT_EQ(model.redirected_column, 1);
    }
  }
}

TEST(ConsoleModel, PutsTheItemsBytesInOrderAcrossTheWrap) {
  ConsoleModel model;
  model.row = 3;
  // AB fills columns 79 and 80 and leaves the cursor at 81 on row 3. The wrap happens only when
  // CDE arrives, which therefore lands whole at row 4, column 1.
  model.column = 79;
  ConsoleEffects effects;
  model_print(model, "AB", false, effects);
  model_print(model, "CDE", false, effects);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].text, "AB");
  EXPECT_EQ(effects[1].text, "CDE");
  EXPECT_EQ(effects[1].row, 4);
  EXPECT_EQ(effects[1].column, 1);
}

TEST(ConsoleModel, ColoursInForceGoWithEveryCellWritten) {
  ConsoleModel model;
  // On row 24 the line end has to scroll, so one print yields both a put and a scroll to check for
  // colours.
  model.row = 24;
  // 26 is kBlink + 10 and 9 has more than the low three bits set; the effects must carry both
  // numbers unreduced, as the summary below shows.
  model_set_colour(model, 26, 9);
  ConsoleEffects effects;
  model_print(model, "X", true, effects);
  model_clear_screen(model, effects);
  EXPECT_EQ(summary(effects), "put 24,1 x1 26/9; scroll 26/9; clear 26/9");
  EXPECT_EQ(model.row, 1);
  EXPECT_EQ(model.column, 1);
}

TEST(ConsoleModel, ClearOnARedirectedOutputWritesNothing) {
  ConsoleModel model;
  model.plain_lines = true;
  // Away from the initial 1, so that a clear or a locate that reset the count would be noticed.
  model.redirected_column = 40;
  ConsoleEffects effects;
  model_clear_screen(model, effects);
  model_set_colour(model, 14, 0);
  model_locate(model, 10, 10);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(model.redirected_column, 40);
}

TEST(ConsoleModel, NumberTextHasASignPositionAndATrailingBlank) {
  const struct {
    int number;
    // The sign position holds a blank for zero and up and a minus below, so 53 gives " 53 " and -7
    // gives "-7 ". The last two numbers are the ends of the 16-bit signed range.
    const char* text;
  } cases[] = {{53, " 53 "}, {0, " 0 "},         {-7, "-7 "},        {-1, "-1 "},
               {61, " 61 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& c : cases) EXPECT_EQ(number_text(c.number), c.text) << c.number;
}

TEST(ConsoleModel, PositionsAndColoursOutOfRangeRaiseError5AndChangeNothing) {
  const struct {
    int row, column;
    bool valid;
  } positions[] = {{25, 1, true},  {1, 80, true},  {1, 1, true},  {0, 5, false},
                   {26, 1, false}, {1, 81, false}, {1, 0, false}, {-1, -1, false}};
  for (const auto& p : positions) {
    ConsoleModel model;
    model.row = 7;
    // Starts with a wrap pending, so an accepted position must replace that state and a refused
    // one must keep it.
    model.column = 81;
    if (p.valid) {
      model_locate(model, p.row, p.column);
      EXPECT_EQ(model.row, p.row);
      EXPECT_EQ(model.column, p.column);
      continue;
    }
    EXPECT_EQ(testing::failure_code([&] { model_locate(model, p.row, p.column); }),
              kIllegalFunctionCall)
        << "(" << p.row << ", " << p.column << ")";
    EXPECT_EQ(model.row, 7);
    EXPECT_EQ(model.column, 81);
  }
  const struct {
    int foreground, background;
    bool valid;
  } colours[] = {{31, 15, true}, {0, 0, true},   {32, 0, false},
                 {-1, 0, false}, {0, 16, false}, {0, -1, false}};
  for (const auto& c : colours) {
    ConsoleModel model;
    // 12 and 3 differ from the defaults and from every refused pair. If the foreground were stored
    // before the background is checked, the pair 0 and 16 would leave 0 here instead of 12.
    model.foreground = 12;
    model.background = 3;
    if (c.valid) {
      model_set_colour(model, c.foreground, c.background);
      EXPECT_EQ(model.foreground, c.foreground);
      EXPECT_EQ(model.background, c.background);
      continue;
    }
    EXPECT_EQ(testing::failure_code([&] { model_set_colour(model, c.foreground, c.background); }),
              kIllegalFunctionCall)
        << c.foreground << " on " << c.background;
    EXPECT_EQ(model.foreground, 12);
    EXPECT_EQ(model.background, 3);
  }
}

}  // namespace
}  // namespace quorval
