#include "run/settings.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "base/error_codes.h"
#include "platform/current_directory.h"
#include "platform/files.h"

namespace quorval {

namespace {

constexpr int kEnd = BlockReader::kEnd;
constexpr int kNul = 0x00;
constexpr int kLf = 0x0A;
constexpr int kCr = 0x0D;
constexpr int kCtrlZ = 0x1A;
constexpr int kSpace = ' ';
constexpr int kQuote = '"';
constexpr int kComma = ',';

// The configuration's bytes as the items see them: NULs gone, and nothing from the first
// Ctrl-Z on.
class ItemStream {
 public:
  ItemStream(BlockReader& in, std::string_view file_name) : in_(in), file_name_(file_name) {}

  int peek() {
    if (replayed_ < replay_count_) return kByteOrderMark[replayed_];
    if (ended_) return kEnd;
    for (;;) {
      const int c = in_.peek();
      if (c == kNul) {
        in_.skip(1);
        pass_over();
        continue;
      }
      if (c == kCtrlZ || c == kEnd) {
        ended_ = true;
        return kEnd;
      }
      return c;
    }
  }
  int next() {
    if (replayed_ < replay_count_) return kByteOrderMark[replayed_++];
    const int c = peek();
    if (c != kEnd) in_.skip(1);
    return c;
  }
  void skip_spaces() {
    while (peek() == kSpace) {
      next();
      pass_over();
    }
  }
  // Counts a byte that belongs to no item.
  void pass_over() {
    if (++passed_bytes_ <= kMaxPassedBytes) return;
    raise_error({.code = kOutOfStringSpace,
                 .subject = std::string(file_name_),
                 .reason = "holds more than 16 MiB of bytes that belong to no item (NULs, "
                           "blanks, lone LFs) before its fourth item ends"});
  }
  // A CR that ends an item takes a directly following LF with it.
  void take_line_end() {
    if (peek() == kLf) next();
  }
  // What may follow a closing quote or a number: spaces, then a comma or a line end.
  void take_separator() {
    skip_spaces();
    const int c = peek();
    if (c == kComma) {
      next();
    } else if (c == kCr) {
      next();
      take_line_end();
    }
  }
  // Every item must begin before the end of data. A file that ends early because its lines
  // end in LF alone is the trap of every editor that writes Unix text.
  void expect_item(std::string_view ordinal) {
    skip_spaces();
    if (peek() != kEnd) return;
    raise_error({.code = kInputPastEndOfFile,
                 .subject = std::string(file_name_),
                 .reason = "ends before its " + std::string(ordinal) + " item",
                 .hint = end_hint()});
  }
  // Passes over a UTF-8 byte-order mark at the start, NULs ignored as everywhere; true when
  // there was one. A start that only begins like the mark is read again as the first item's.
  bool skip_byte_order_mark() {
    std::size_t matched = 0;
    while (matched < std::size(kByteOrderMark) && peek() == kByteOrderMark[matched]) {
      next();
      ++matched;
    }
    if (matched == std::size(kByteOrderMark)) return true;
    replay_count_ = matched;
    return false;
  }

  // True when the file begins with the byte-order mark of UTF-16, of either byte order; the
  // bytes stay, to be read as the first item's.
  bool starts_with_utf16_mark() {
    const int first = peek_raw(0);
    const int second = peek_raw(1);
    return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
  }

  bool saw_lone_lf = false;
  bool ended_at_comma = false;  // the last unquoted item did
  // The item whose opening quote met the end of data, such as "its third item, the title".
  std::string unclosed_quote;

 private:
  // Why the data ended early, as far as the reading saw it.
  std::string end_hint() const {
    std::string hint;
    if (!unclosed_quote.empty()) {
      hint = "the double quote that opens " + unclosed_quote +
             ", is never closed, so that item took the rest of the file";
    }
    if (saw_lone_lf) {
      if (!hint.empty()) hint += "; ";
      hint +=
          "its lines end in LF alone: write CR LF line ends, or separate the items with "
          "commas";
    }
    return hint;
  }

  int peek_raw(std::size_t ahead) {
    const std::span<const unsigned char> block = in_.available();
    return ahead < block.size() ? block[ahead] : kEnd;
  }

  static constexpr int kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

  BlockReader& in_;
  std::string_view file_name_;
  bool ended_ = false;
  std::int64_t passed_bytes_ = 0;
  // The bytes of the mark taken before it turned out not to be one, given again first.
  std::size_t replay_count_ = 0;
  std::size_t replayed_ = 0;
};

// From this length on an item is given at once all the room the store has left, so that it is
// never copied again as it grows; the memory it does not fill is never touched.
constexpr std::size_t kLongItem = 64 * 1024;

void append_byte(std::string& text, int c, TextStore& store) {
  claim_text_space(store, 1);
  if (text.size() == text.capacity() && text.size() >= kLongItem) {
    text.reserve(text.size() + 1 + (store.capacity - store.used));
  }
  text += static_cast<char>(c);
}

// A text item by its place in the file and what it holds, as messages name it.
struct TextItem {
  std::string_view ordinal;
  std::string_view holds;
};
constexpr TextItem kHomeItem{"first", "the home directory"};
constexpr TextItem kScreensItem{"second", "the screens directory"};
constexpr TextItem kTitleItem{"third", "the title"};

std::string read_quoted_item(ItemStream& in, TextStore& store, const TextItem& which) {
  std::string item;
  in.next();  // the opening quote
  int c = in.next();
  for (; c != kEnd && c != kQuote; c = in.next()) append_byte(item, c, store);
  if (c == kEnd) {
    in.unclosed_quote = "its " + std::string(which.ordinal) + " item, " + std::string(which.holds);
  }
  in.take_separator();
  return item;
}

// Trimmed in place, so that a long item is never held twice.
void trim(std::string& item, TextStore& store) {
  const std::size_t size = item.size();
  const std::size_t first = item.find_first_not_of(" \t");
  if (first == std::string::npos) {
    item.clear();
  } else {
    item.erase(item.find_last_not_of(' ') + 1);
    item.erase(0, first);
  }
  release_text_space(store, size - item.size());
}

// How an unquoted item ends and what it keeps: a text item runs on through blanks, which are
// trimmed afterwards, and drops a lone LF; a number ends at a blank and keeps its LFs, which
// its value ignores.
struct ItemRules {
  bool blank_ends_item;
  bool keeps_lone_lf;
};
constexpr ItemRules kTextItem{false, false};
constexpr ItemRules kNumericItem{true, true};

// Up to a comma, an unpaired CR (with the LF after it) or the end of data. A lone LF never
// ends an item, and a CR directly after it is dropped.
std::string read_item_bytes(ItemStream& in, TextStore& store, ItemRules rules) {
  std::string item;
  bool after_lone_lf = false;
  for (;;) {
    const int c = in.peek();
    if (c == kEnd || (c == kSpace && rules.blank_ends_item)) break;
    in.next();
    if (c == kComma) {
      in.ended_at_comma = true;
      return item;
    }
    if (c == kCr) {
      if (after_lone_lf) {
        after_lone_lf = false;
        in.pass_over();
        continue;
      }
      in.take_line_end();
      break;
    }
    after_lone_lf = c == kLf;
    in.saw_lone_lf = in.saw_lone_lf || after_lone_lf;
    if (c != kLf || rules.keeps_lone_lf) {
      append_byte(item, c, store);
    } else {
      in.pass_over();
    }
  }
  return item;
}

std::string read_text_item(ItemStream& in, TextStore& store, const TextItem& which) {
  in.expect_item(which.ordinal);
  in.ended_at_comma = false;
  if (in.peek() == kQuote) return read_quoted_item(in, store, which);
  std::string item = read_item_bytes(in, store, kTextItem);
  trim(item, store);
  return item;
}

void read_numeric_item(ItemStream& in, TextStore& store, Settings& settings) {
  in.expect_item("fourth");
  const std::string item = read_item_bytes(in, store, kNumericItem);
  settings.border_number = numeric_item_value(item);
  settings.border_is_number = numeric_item_is_number(item);
  settings.border_item = item.substr(0, kShownBorderItem);
  release_text_space(store, item.size());
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c, int base) {
  int value = base;
  if (is_digit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// A number's value, and whether there was one: at least one digit of its base.
struct NumberRead {
  float value = 0.0f;
  bool found = false;
};

NumberRead radix_value(std::string_view digits, int base) {
  double value = 0;
  bool found = false;
  for (char c : digits) {
    const int d = digit_value(c, base);
    if (d < 0) break;
    value = value * base + d;
    found = true;
  }
  return {static_cast<float>(value), found};
}

NumberRead read_number(std::string_view item) {
  // Tabs and LFs count for nothing anywhere in a number; spaces only before it.
  std::string text;
  for (char c : item) {
    if (c != '\t' && c != '\n') text += c;
  }
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string::npos) return {};
  std::string_view rest = std::string_view(text).substr(pos);

  if (rest[0] == '&') {
    rest.remove_prefix(1);
    if (!rest.empty() && (rest[0] == 'H' || rest[0] == 'h')) return radix_value(rest.substr(1), 16);
    if (!rest.empty() && (rest[0] == 'O' || rest[0] == 'o')) return radix_value(rest.substr(1), 8);
    return radix_value(rest, 8);
  }

  // Gathered into the form strtof reads, which rounds to the nearest single-precision value.
  std::string number;
  std::size_t i = 0;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) number += rest[i++];
  bool any_digit = false;
  while (i < rest.size() && is_digit(rest[i])) {
    number += rest[i++];
    any_digit = true;
  }
  if (i < rest.size() && rest[i] == '.') {
    number += rest[i++];
    while (i < rest.size() && is_digit(rest[i])) {
      number += rest[i++];
      any_digit = true;
    }
  }
  if (!any_digit) return {};
  if (i < rest.size() && (rest[i] == 'E' || rest[i] == 'e' || rest[i] == 'D' || rest[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) exponent += rest[j++];
    const std::size_t digits_start = j;
    while (j < rest.size() && is_digit(rest[j])) exponent += rest[j++];
    if (j > digits_start) number += exponent;
  }
  return {std::strtof(number.c_str(), nullptr), true};
}

}  // namespace

float numeric_item_value(std::string_view item) { return read_number(item).value; }

bool numeric_item_is_number(std::string_view item) { return read_number(item).found; }

Settings read_settings_from(ByteSource& source, TextStore& store) {
  BlockReader reader(source, store);
  ItemStream in(reader, source.name());
  Settings settings;
  settings.file_name = source.name();
  settings.skipped_byte_order_mark = in.skip_byte_order_mark();
  settings.utf16 = in.starts_with_utf16_mark();
  settings.home_directory = read_text_item(in, store, kHomeItem);
  settings.screens_directory = read_text_item(in, store, kScreensItem);
  settings.title_text = read_text_item(in, store, kTitleItem);
  settings.title_ended_at_comma = in.ended_at_comma;
  read_numeric_item(in, store, settings);
  return settings;
}

namespace {

// From a nightly event or a cron job the folder a run starts in is not obvious: a file that is
// not there is told with the folder it was looked for in.
InputFile open_configuration() {
  try {
    return InputFile(kConfigurationFileName);
  } catch (Failure& failure) {
    const std::string folder = current_directory();
    if (failure.code == kFileNotFound && !folder.empty()) {
      if (!failure.hint.empty()) failure.hint += "; ";
      failure.hint += "it is read from the folder the run starts in, " + folder;
    }
    throw;
  }
}

}  // namespace

Settings read_settings(TextStore& store) {
  InputFile file = open_configuration();
  return read_settings_from(file, store);
}

}  // namespace quorval
