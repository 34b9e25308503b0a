// The configuration file QUORVAL.CFG and the four settings it holds.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text_store.h"

namespace quorval {

inline constexpr std::string_view kConfigurationFileName = "QUORVAL.CFG";

struct Settings {
  std::string home_directory;
  std::string screens_directory;
  std::string title_text;
  float border_number = 0.0f;
};

// Reads QUORVAL.CFG from the current directory; raises kInputPastEndOfFile when it ends
// before the fourth item, and the open failures of any file.
Settings read_settings(TextStore& store);

// The same reading rules over any source of bytes.
Settings read_settings_from(ByteSource& source, TextStore& store);

// The value of a numeric item's bytes: a decimal number with optional fraction and E or D
// exponent, or an &H / &O / & form; rounded to single precision, 0 when there is no number.
float numeric_item_value(std::string_view item);

}  // namespace quorval
