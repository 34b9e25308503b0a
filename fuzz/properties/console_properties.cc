/*
 * Turns a string of fuzz bytes into console operations on one ConsoleModel and returns the first
 * broken rule as text, or an empty string. The lowest bit of the first byte picks a terminal or a
 * redirected output; after that each operation takes a selector byte and then its arguments from
 * the same Bytes. Prints and settings are judged against a copy of the model taken beforehand, and
 * the model's ranges are checked after each operation. The RedirectedLine lives for the whole run,
 * because a redirected line builds up over several prints.
 */
#include "properties/console_properties.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/error_codes.h"
#include "console/console_model.h"

namespace quorval::fuzzing {

namespace {

// The fuzz bytes, taken one at a time; past the end they read as 0.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  bool empty() const { return bytes_.empty(); }
  int next() {
    // An operation whose arguments are cut off still runs to its end, with 0 for what is lacking,
    // since the main loop looks for the end of the data between operations.
    if (bytes_.empty()) return 0;
    const int byte = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }
  std::string_view take(std::size_t n) {
    // substr stops at the end of the data, so an item may come out shorter than its length byte
    // asked for.
    const std::string_view taken = bytes_.substr(0, n);
    bytes_.remove_prefix(taken.size());
    return taken;
  }

 private:
  std::string_view bytes_;
};

bool same_state(const ConsoleModel& a, const ConsoleModel& b) {
  return a.plain_lines == b.plain_lines && a.row == b.row && a.column == b.column &&
         a.foreground == b.foreground && a.background == b.background &&
         a.redirected_column == b.redirected_column;
}

std::string check_state(const ConsoleModel& model) {
  if (model.row < 1 || model.row > kScreenRows) return "the cursor row left 1 to 25";
  // Column 81 is a legal resting place: a row filled to its last column leaves the cursor there,
  // with the wrap still to come.
  if (model.column < 1 || model.column > kPendingWrapColumn) {
    return "the cursor column left 1 to 81";
  }
  if (model.foreground < 0 || model.foreground > 31 || model.background < 0 ||
      model.background > 15) {
    return "a colour left its range";
  }
  // No upper bound here, because one long item can carry a redirected line far past 80 bytes;
  // check_redirected_print limits the rest.
  if (model.redirected_column < 1) return "the redirected column fell below 1";
  return {};
}

// A value out of range is refused with error code 5 and changes nothing; one in range is taken.
std::string check_setting(ConsoleModel& model, bool in_range, void (*set)(ConsoleModel&, int, int),
                          int a, int b) {
  const ConsoleModel before = model;
  try {
    set(model, a, b);
  } catch (const Failure& failure) {
    if (in_range) return "a value in range was refused";
    if (failure.code != kIllegalFunctionCall) return "a refusal carried another code than 5";
    if (!same_state(before, model)) return "a refused value changed the console";
    return {};
  }
  if (!in_range) return "a value out of range was taken";
  return {};
}

// One printed item on the terminal: it lands in the 80 x 25 cells, whole and in order, and
// starts where the item-fit rule says.
std::string check_terminal_print(const ConsoleModel& before, const ConsoleModel& after,
                                 std::string_view item, bool line_end,
                                 const ConsoleEffects& effects) {
  std::string landed;
  const ConsoleEffect* first_put = nullptr;
  for (const ConsoleEffect& effect : effects) {
    if (effect.kind == EffectKind::kRedirectedText ||
        effect.kind == EffectKind::kRedirectedLineEnd) {
      return "a terminal print wrote to the redirected output";
    }
    if (effect.kind == EffectKind::kClear) return "printing cleared the screen";
    if (effect.kind != EffectKind::kPut) continue;
    // The last cell of a run is column + size - 1, so 10 glyphs from column 71 end at 80 and are
    // accepted, while 11 are not.
    if (effect.row < 1 || effect.row > kScreenRows || effect.column < 1 || effect.text.empty() ||
        effect.column + static_cast<int>(effect.text.size()) - 1 > kScreenColumns) {
      return "a cell outside the 80 x 25 screen was written";
    }
    if (effect.foreground != before.foreground || effect.background != before.background) {
      return "text was written in other colours than those in force";
    }
    if (first_put == nullptr) first_put = &effect;
    landed += effect.text;
  }
  if (landed != item) return "the cells written do not hold the item, whole and in order";
  if (!item.empty()) {
    // From column 71 there is room for 81 - 71 = 10 glyphs, and from the pending column 81 for
    // none, so the next item moves down. The difference cannot be negative while check_state holds
    // the column to at most 81.
    const std::size_t room = static_cast<std::size_t>(kPendingWrapColumn - before.column);
    const bool fits = item.size() <= room || before.column == 1;
    // On the last scrolling row, or below it, the next line lands on that same last scrolling row;
    // elsewhere it is one row down.
    const int next_row = before.row >= kScrollingRows ? kScrollingRows : before.row + 1;
    if (first_put->column != (fits ? before.column : 1) ||
        first_put->row != (fits ? before.row : next_row)) {
      return "the item did not start where the item-fit rule puts it";
    }
  }
  if (line_end && after.column != 1) return "a line end left the cursor off column 1";
  // An item that ends exactly in the last column must leave the wrap pending: 80 glyphs from
  // column 1 end on column 81, not on column 1 of the next row.
  if (!line_end && !item.empty() && after.column == 1) {
    return "a print without line end ended on column 1";
  }
  return {};
}

// What the checks have seen go out on the current line of a redirected output.
struct RedirectedLine {
  std::int64_t length = 0;
  int items = 0;
};

// One printed item on a redirected output: the bytes go out unchanged, the item-fit rule
// decides the line end before it, and a line passes 80 bytes only when a single item that is
// longer than a row fills it.
std::string check_redirected_print(const ConsoleModel& before, const ConsoleModel& after,
                                   std::string_view item, const ConsoleEffects& effects,
                                   RedirectedLine& line) {
  std::string written;
  bool line_end_first = false;
  for (const ConsoleEffect& effect : effects) {
    if (effect.kind == EffectKind::kRedirectedText) {
      written += effect.text;
      line.length += static_cast<std::int64_t>(effect.text.size());
      line.items += effect.text.empty() ? 0 : 1;
    } else if (effect.kind == EffectKind::kRedirectedLineEnd) {
      // A line end before the text is the one the item-fit rule asks for; the one that closes a
      // printed line comes after it. An empty item cannot show the difference, so the test below
      // skips it.
      if (written.empty()) line_end_first = true;
      line = {};
    } else {
      return "a redirected print touched the terminal";
    }
  }
  if (written != item) return "the redirected output does not hold the item unchanged";
  const auto end_column = before.redirected_column + static_cast<std::int64_t>(item.size());
  const bool fits = end_column <= kPendingWrapColumn || before.redirected_column == 1;
  // Exactly one of the two may hold: from column 71, 10 bytes reach 81 and fit, while 11 reach 82
  // and need a line end first.
  if (!item.empty() && line_end_first == fits) {
    return "the item-fit rule was not applied on the redirected output";
  }
  if (after.redirected_column != line.length + 1) {
    return "the redirected column does not count the bytes of the line";
  }
  if (line.length > kScreenColumns && line.items > 1) {
    return "the redirected column passed what the item-fit rule allows";
  }
  return {};
}

std::string check_number_text(int number) {
  const std::string text = number_text(number);
  if (text.size() < 3 || text.back() != ' ' || text.front() != (number < 0 ? '-' : ' ')) {
    return "a number text lacks its sign position or its trailing blank";
  }
  const std::string digits = text.substr(1, text.size() - 2);
  if (digits.find_first_not_of("0123456789") != std::string::npos ||
      (digits.size() > 1 && digits.front() == '0')) {
    return "a number text holds more than its digits";
  }
  if (std::strtol(digits.c_str(), nullptr, 10) != std::abs(number)) {
    return "a number text shows another number";
  }
  return {};
}

// kOperations is the modulus that turns a byte into an operation, so adding or reordering entries
// changes what the stored fuzz inputs do. A new entry also needs its own case, or the default
// prints it as a number.
enum Operation { kClear, kColour, kLocate, kPrintText, kPrintLine, kPrintNumber, kOperations };

std::string check_operation(Bytes& bytes, ConsoleModel& model, ConsoleEffects& effects,
                            RedirectedLine& line) {
  const ConsoleModel before = model;
  effects.clear();
  std::string item;
  bool line_end = true;
  switch (bytes.next() % kOperations) {
    case kClear:
      model_clear_screen(model, effects);
      if (model.row != 1 || model.column != 1) return "clearing did not home the cursor";
      if (effects.size() != (model.plain_lines ? 0u : 1u)) {
        return "clearing wrote to a redirected output or did not clear the terminal";
      }
      return {};
    case kColour: {
      // The offsets reach both sides of each range: foreground runs from -8 to 247 and background
      // from -8 to 23, so refusals are tried as well as accepted values.
      const int foreground = bytes.next() - 8;
      const int background = bytes.next() % 32 - 8;
      return check_setting(
          model, foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15,
          model_set_colour, foreground, background);
    }
    case kLocate: {
      // Rows run from -2 to 29 and columns from -4 to 91. Column 81 must be refused here, although
      // a print may leave the cursor on it.
      const int row = bytes.next() % 32 - 2;
      const int column = bytes.next() % 96 - 4;
      return check_setting(
          model, row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns,
          model_locate, row, column);
    }
    case kPrintText:
      line_end = false;
      item = bytes.take(static_cast<std::size_t>(bytes.next()));
      break;
    case kPrintLine:
      item = bytes.take(static_cast<std::size_t>(bytes.next()));
      break;
    default: {
      // The high byte is read in a statement of its own because the operands of | have no fixed
      // order of evaluation. Bytes 0x80 0x00 give -32768, the lowest number tried.
      const int high = bytes.next();
      const int number = static_cast<std::int16_t>(high << 8 | bytes.next());
      std::string broken = check_number_text(number);
      if (!broken.empty()) return broken;
      item = number_text(number);
      break;
    }
  }
  model_print(model, item, line_end, effects);
  return model.plain_lines ? check_redirected_print(before, model, item, effects, line)
                           : check_terminal_print(before, model, item, line_end, effects);
}

}  // namespace

std::string check_console_model(std::string_view input) {
  Bytes bytes(input);
  ConsoleModel model;
  model.plain_lines = (bytes.next() & 1) != 0;
  ConsoleEffects effects;
  RedirectedLine line;
  // Each operation takes at least its selector byte, so the loop ends; empty input runs no
  // operation and passes.
  while (!bytes.empty()) {
    std::string broken = check_operation(bytes, model, effects, line);
    if (broken.empty()) broken = check_state(model);
    if (!broken.empty()) return broken;
  }
  return {};
}

}  // namespace quorval::fuzzing
