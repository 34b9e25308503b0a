#include "properties/settings_properties.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/byte_source.h"
#include "base/error_codes.h"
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

// How one text item is put into a file, and what the reader must then make of it.
struct WrittenItem {
  std::string file_bytes;
  std::string expected;
};

constexpr std::string_view kSeparators[] = {"\r\n", "\r", ","};

// The four forms a sysop may write a text item in, chosen by the text's length; the text loses
// whatever that form cannot hold.
WrittenItem written_item(std::string text, std::size_t form) {
  std::erase_if(text, [](char c) { return c == '\0' || c == '\x1a'; });
  const std::string_view separator = kSeparators[text.size() % std::size(kSeparators)];
  if (form % 2 == 0) {
    std::erase(text, '"');
    const std::string blanks = form == 0 ? "" : "  ";
    return {blanks + '"' + text + '"' + blanks + std::string(separator), text};
  }
  std::erase_if(text, [](char c) { return c == ',' || c == '\r' || c == '\n'; });
  const std::size_t first = text.find_first_not_of(" \t");
  text.erase(0, first == std::string::npos ? text.size() : first);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Blanks before and after an unquoted item are not part of it; the tab also keeps a quote
  // at the start of the text from opening a quoted item.
  return {" \t " + text + "  " + std::string(separator), text};
}

struct WrittenNumber {
  std::string file_bytes;
  float expected;
};

// A whole number in one of the spellings the reader takes, with a remark after it at times.
WrittenNumber written_number(std::string_view source) {
  unsigned value = 0;
  for (char c : source) value = value * 31u + static_cast<unsigned char>(c);
  value %= 100000u;
  char text[48];
  switch (source.size() % 6) {
    case 0:
      std::snprintf(text, sizeof text, "%u", value);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%u.0", value);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%uE0 remark", value);
      break;
    case 3:
      std::snprintf(text, sizeof text, "&H%X", value);
      break;
    case 4:
      std::snprintf(text, sizeof text, "&o%o,", value);
      break;
    default:
      std::snprintf(text, sizeof text, " %u0d-1\r\n", value);
      break;
  }
  return {text, static_cast<float>(value)};
}

// The fuzz bytes cut at 0xFF bytes into three texts and the source of a number, written as a
// configuration file and read back: every item must come back as it was meant.
std::string check_written_settings(std::string_view bytes) {
  std::string_view pieces[4];
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t cut = std::min(bytes.find('\xff'), bytes.size());
    pieces[i] = bytes.substr(0, cut);
    bytes.remove_prefix(std::min(cut + 1, bytes.size()));
  }
  pieces[3] = bytes;
  std::string file;
  std::string expected[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const WrittenItem item = written_item(std::string(pieces[i]), pieces[i].size() % 4);
    file += item.file_bytes;
    expected[i] = item.expected;
  }
  const WrittenNumber number = written_number(pieces[3]);
  file += number.file_bytes;

  const Reading reading = read(file);
  if (reading.failed) return "a written configuration failed to read";
  const Settings& settings = reading.settings;
  const std::string* items[] = {&settings.home_directory, &settings.screens_directory,
                                &settings.title_text};
  for (std::size_t i = 0; i < 3; ++i) {
    if (*items[i] != expected[i]) {
      return "written item " + std::to_string(i + 1) + " reads differently";
    }
  }
  if (settings.border_number != number.expected) return "written item 4 reads differently";
  return {};
}

}  // namespace

std::string check_settings_reader(std::string_view bytes) {
  std::string broken = check_written_settings(bytes);
  if (!broken.empty()) return broken;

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
    broken = check_text_item(name, *item);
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
