#include "properties/settings_properties.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/error_codes.h"
#include "platform/files.h"
#include "run/settings.h"

namespace quorval::fuzzing {

namespace {

struct Reading {
  bool failed = false;
  ErrorCode code = 0;
  Settings settings;
  std::size_t store_used = 0;
};

Reading read(std::string_view bytes) {
  Reading reading;
  MemorySource source(bytes);
  TextStore store;
  try {
    reading.settings = read_settings_from(source, store);
  } catch (const Failure& failure) {
    reading.failed = true;
    reading.code = failure.code;
  }
  reading.store_used = store.used;
  return reading;
}

bool same(const Reading& a, const Reading& b) {
  if (a.failed || b.failed) return a.failed == b.failed && a.code == b.code;
  return a.settings.home_directory == b.settings.home_directory &&
         a.settings.screens_directory == b.settings.screens_directory &&
         a.settings.title_text == b.settings.title_text &&
         std::bit_cast<std::uint32_t>(a.settings.border_number) ==
             std::bit_cast<std::uint32_t>(b.settings.border_number);
}

bool holds_any(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// A text item never holds a byte that the reading drops or that ends the data. An item with a
// double quote in it was read unquoted, so it also holds nothing that ends or is trimmed from
// an unquoted item; one with a comma or a line-end byte was read quoted, so it holds no quote.
std::string check_text_item(std::string_view name, std::string_view item) {
  using namespace std::string_view_literals;
  if (holds_any(item, "\0\x1a"sv)) return std::string(name) + " holds a NUL or a Ctrl-Z";
  if (!holds_any(item, "\"")) return {};
  if (holds_any(item, ",\r\n")) return std::string(name) + " holds a quote and a comma or line end";
  if (item.front() == ' ' || item.front() == '\t' || item.back() == ' ') {
    return std::string(name) + " is unquoted but keeps a leading or trailing blank";
  }
  return {};
}

// The settings written back as a file: texts quoted when they can be, the number in a form
// that rounds to the same single-precision value.
std::string written_back(const Settings& settings) {
  std::string file;
  for (const std::string* item :
       {&settings.home_directory, &settings.screens_directory, &settings.title_text}) {
    if (item->find('"') == std::string::npos) {
      file += '"' + *item + '"';
    } else {
      file += '\t' + *item;  // the tab keeps a leading quote from opening a quoted item
    }
    file += "\r\n";
  }
  const float number = settings.border_number;
  char text[32];
  if (std::isinf(number)) {
    std::snprintf(text, sizeof text, "%s", number < 0 ? "-1E39" : "1E39");
  } else {
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(number));
  }
  return file + text + "\r\n";
}

}  // namespace

std::string check_settings_reader(std::string_view bytes) {
  const Reading reading = read(bytes);
  if (reading.failed && reading.code != kInputPastEndOfFile) {
    return "failed with error code " + std::to_string(reading.code);
  }

  std::string without_nuls;
  for (char c : bytes) {
    if (c != '\0') without_nuls += c;
  }
  if (!same(reading, read(without_nuls))) return "dropping the NUL bytes changed the reading";
  if (!same(reading, read(bytes.substr(0, bytes.find('\x1a'))))) {
    return "cutting the data at its first Ctrl-Z changed the reading";
  }
  if (reading.failed) return {};

  const Settings& settings = reading.settings;
  for (const auto& [name, item] : {std::pair{"home directory", &settings.home_directory},
                                   std::pair{"screens directory", &settings.screens_directory},
                                   std::pair{"title text", &settings.title_text}}) {
    std::string broken = check_text_item(name, *item);
    if (!broken.empty()) return broken;
  }
  if (std::isnan(settings.border_number)) return "the border number is not a number";
  if (reading.store_used != settings.home_directory.size() + settings.screens_directory.size() +
                                settings.title_text.size()) {
    return "the text store does not count exactly the three texts";
  }
  if (!same(reading, read(written_back(settings)))) {
    return "the settings written back do not read the same";
  }
  return {};
}

}  // namespace quorval::fuzzing
