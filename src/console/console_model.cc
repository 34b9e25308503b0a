/*
 * Moves the cursor and lists the effects of each operation, writing nothing itself. Printing takes
 * one of two paths: on a terminal an item is cut into runs that each stay on one row, while on a
 * redirected output it goes out whole and only redirected_column moves. Both first start a new
 * line when an item does not fit, unless it already stands at column 1.
 */
#include "console/console_model.h"

#include <algorithm>
#include <cstdlib>

#include "base/error_codes.h"

namespace quorval {

namespace {

void line_end(ConsoleModel& model, ConsoleEffects& effects) {
  model.column = 1;
  if (model.row >= kScrollingRows) {
    // From row 25 the cursor comes up into the scrolling area; row 25 itself stays.
    model.row = kScrollingRows;
    effects.push_back({EffectKind::kScroll, 0, 0, model.foreground, model.background, {}});
  } else {
    ++model.row;
  }
}

// Cells left on the row from a column, the cursor cell included.
std::size_t room_from(std::int64_t column) {
  // At column 78 there are 81 - 78 = 3 cells left. A redirected column can pass 81, where the
  // difference would be negative and become a huge size.
  return column > kScreenColumns ? 0 : static_cast<std::size_t>(kPendingWrapColumn - column);
}

void print_on_terminal(ConsoleModel& model, std::string_view item, ConsoleEffects& effects) {
  // An item longer than a row moves too: 85 bytes at column 2 go to the next row, then split into
  // 80 and 5.
  if (!item.empty() && item.size() > room_from(model.column) && model.column != 1) {
    line_end(model, effects);
  }
  while (!item.empty()) {
    // Waiting for a further byte lets a line end after 80 bytes move one row, not two. Without
    // this step the room would be 0 and the loop would not end.
    if (model.column == kPendingWrapColumn) line_end(model, effects);
    const std::size_t count = std::min(item.size(), room_from(model.column));
    effects.push_back({EffectKind::kPut, model.row, model.column, model.foreground,
                       model.background, item.substr(0, count)});
    model.column += static_cast<int>(count);
    item.remove_prefix(count);
  }
}

void redirected_line_end(ConsoleModel& model, ConsoleEffects& effects) {
  effects.push_back({EffectKind::kRedirectedLineEnd, 0, 0, 0, 0, {}});
  model.redirected_column = 1;
}

void print_redirected(ConsoleModel& model, std::string_view item, ConsoleEffects& effects) {
  if (item.empty()) return;
  if (item.size() > room_from(model.redirected_column) && model.redirected_column != 1) {
    redirected_line_end(model, effects);
  }
  effects.push_back({EffectKind::kRedirectedText, 0, 0, 0, 0, item});
  // May pass 81, as the item is not split: 100 bytes from column 1 give 101.
  model.redirected_column += static_cast<std::int64_t>(item.size());
}

}  // namespace

void model_clear_screen(ConsoleModel& model, ConsoleEffects& effects) {
  model.row = 1;
  model.column = 1;
  if (!model.plain_lines) {
    effects.push_back({EffectKind::kClear, 0, 0, model.foreground, model.background, {}});
  }
}

void model_set_colour(ConsoleModel& model, int foreground, int background) {
  // Both values are checked before either is stored.
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    raise_error({.code = kIllegalFunctionCall, .reason = "a colour out of range"});
  }
  model.foreground = foreground;
  model.background = background;
}

void model_locate(ConsoleModel& model, int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    raise_error({.code = kIllegalFunctionCall, .reason = "a screen position out of range"});
  }
  model.row = row;
  model.column = column;
}

void model_print(ConsoleModel& model, std::string_view item, bool line_end_after,
                 ConsoleEffects& effects) {
  if (model.plain_lines) {
    print_redirected(model, item, effects);
    if (line_end_after) redirected_line_end(model, effects);
  } else {
    print_on_terminal(model, item, effects);
    if (line_end_after) line_end(model, effects);
  }
}

std::string number_text(int number) {
  std::string text(1, number < 0 ? '-' : ' ');
  // Widened first, because the lowest int has no positive counterpart in int.
  text += std::to_string(std::abs(static_cast<long long>(number)));
  text += ' ';
  return text;
}

}  // namespace quorval
