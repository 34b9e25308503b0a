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
  // For messages: the file as the program resolved it, and whether a UTF-8 byte-order mark
  // at its start was passed over.
  std::string file_name;
  bool skipped_byte_order_mark = false;
};

// Reads QUORVAL.CFG from the current directory; raises kInputPastEndOfFile when it ends
// before the fourth item, and the open failures of any file. A UTF-8 byte-order mark at the
// start of the file is passed over: no item ever begins with one on purpose.
Settings read_settings(TextStore& store);

// The same reading rules over any source of bytes.
Settings read_settings_from(ByteSource& source, TextStore& store);

// The value of a numeric item's bytes: a decimal number with optional fraction and E or D
// exponent, or an &H / &O / & form; rounded to single precision, 0 when there is no number.
float numeric_item_value(std::string_view item);

}  // namespace quorval
