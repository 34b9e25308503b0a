// The configuration file QUORVAL.CFG and the four settings it holds.
#pragma once

#include <string>
#include <string_view>

#include "base/byte_source.h"
#include "base/text_store.h"

namespace quorval {

inline constexpr std::string_view kConfigurationFileName = "QUORVAL.CFG";

struct Settings {
  std::string home_directory;
  std::string screens_directory;
  std::string title_text;
  float border_number = 0.0f;
  // For messages: the file as the program resolved it, and what hints at a likely mistake.
  std::string file_name;
  bool skipped_byte_order_mark = false;  // a UTF-8 one at its start, passed over
  bool utf16 = false;                    // it begins with a UTF-16 byte-order mark
  bool title_ended_at_comma = false;     // unquoted, at a comma rather than a line end
  bool border_is_number = false;         // the border item holds a number at all
  std::string border_item;               // its first kShownBorderItem bytes
};

inline constexpr std::size_t kShownBorderItem = 40;

// Reads QUORVAL.CFG from the current directory; raises kInputPastEndOfFile when it ends
// before the fourth item, and the open failures of any file. A UTF-8 byte-order mark at the
// start of the file is passed over: no item ever begins with one on purpose.
Settings read_settings(TextStore& store);

// The same reading rules over any source of bytes.
Settings read_settings_from(ByteSource& source, TextStore& store);

// The value of a numeric item's bytes: a decimal number with optional fraction and E or D
// exponent, or an &H / &O / & form; rounded to single precision, 0 when there is no number.
float numeric_item_value(std::string_view item);
// Whether the bytes begin with such a number (after blanks), of at least one digit.
bool numeric_item_is_number(std::string_view item);

}  // namespace quorval
