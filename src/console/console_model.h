// Where the console's text lands, with no I/O: the cursor, the colours, the item-fit rule,
// the deferred wrap and the scrolling of rows 1 to 24. Each operation updates the model and
// appends the effects that a writer turns into output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorval {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
// Rows 1 to 24 scroll; row 25 lies below them and never moves.
inline constexpr int kScrollingRows = 24;
// The cursor column after a glyph went into column 80 and before the wrap has happened.
inline constexpr int kPendingWrapColumn = kScreenColumns + 1;

// Colours of the PC text palette, by their numbers. A foreground of kBlink and more blinks in
// colour (foreground - kBlink); a background shows its low three bits.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlink = 16;

struct ConsoleModel {
  bool plain_lines = false;     // output is not a terminal, or a terminal too narrow for the screen
  int row = 1;                  // 1 to 25
  int column = 1;               // 1 to 81, 81 being the pending wrap
  int foreground = kLightGrey;  // 0 to 31; kBlink and up blink in colour (foreground - kBlink)
  int background = kBlack;      // 0 to 15; only the low three bits show
  // The column on a redirected output: 1 after each line end, one more for each byte.
  std::int64_t redirected_column = 1;
};

enum class EffectKind : std::uint8_t {
  kClear,              // every cell of the 25 rows blank in the colours
  kPut,                // text into the cells (row, column) onward, all on that row
  kScroll,             // rows 2 to 24 up by one, row 24 blank in the colours, row 25 kept
  kRedirectedText,     // text to the redirected output as it is
  kRedirectedLineEnd,  // CR LF to the redirected output
};

struct ConsoleEffect {
  EffectKind kind = EffectKind::kPut;
  int row = 0;
  int column = 0;
  int foreground = 0;
  int background = 0;
  std::string_view text;  // a part of the printed item; valid while the item is
};

using ConsoleEffects = std::vector<ConsoleEffect>;

// The effects of each operation are appended to `effects`. Terminal effects come only when
// the model is not in plain lines, redirected ones only when it is.
void model_clear_screen(ConsoleModel& model, ConsoleEffects& effects);
// Raise kIllegalFunctionCall, leaving the model unchanged, when a value is out of range.
void model_set_colour(ConsoleModel& model, int foreground, int background);
void model_locate(ConsoleModel& model, int row, int column);
// One item (the text of print_text or print_line), then a line end when asked for.
void model_print(ConsoleModel& model, std::string_view item, bool line_end,
                 ConsoleEffects& effects);

// The text print_number_line prints: a sign position, the digits and one blank (" 53 ").
std::string number_text(int number);

}  // namespace quorval
