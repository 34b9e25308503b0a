#include "properties/screen_properties.h"

#include <vector>

#include "base/byte_source.h"
#include "base/error_codes.h"
#include "convert/borders.h"
#include "convert/screen_table.h"
#include "text_window/text_window.h"

namespace quorval::fuzzing {

namespace {

struct Reading {
  bool too_long = false;  // a line passed the limit: error code 5
  std::vector<std::string> lines;
};

Reading read(std::string_view bytes, std::size_t* store_used = nullptr) {
  Reading reading;
  MemorySource source(bytes);
  TextStore store;
  ScreenTable table;
  try {
    const int count = read_screen_lines(source, table, store);
    reading.lines.assign(table.lines.begin(), table.lines.begin() + count);
  } catch (const Failure& failure) {
    if (failure.code != kIllegalFunctionCall) throw;
    reading.too_long = true;
  }
  if (store_used != nullptr) *store_used = store.used;
  return reading;
}

// The line rules taken one byte at a time, as plainly as they can be written: the reader's
// block-wise scan must agree with it on every input.
Reading reference_read(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  Reading reading;
  std::size_t i = 0;
  while (i < bytes.size() && reading.lines.size() < kScreenTableSlots) {
    std::string line;
    bool after_stored_lf = false;
    while (i < bytes.size()) {
      const char c = bytes[i++];
      if (c == '\0') continue;
      if (c == '\r' && !after_stored_lf) {
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        break;
      }
      line += c;
      after_stored_lf = c == '\n';
    }
    if (line.size() > kMaxLineLength) {
      reading.too_long = true;
      return reading;
    }
    reading.lines.push_back(line);
  }
  return reading;
}

bool same(const Reading& a, const Reading& b) {
  return a.too_long == b.too_long && (a.too_long || a.lines == b.lines);
}

std::string joined_with_cr_lf(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

std::string check_line(const std::string& line) {
  if (line.size() > kMaxLineLength) return "a line is longer than the limit";
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\0' || line[i] == '\x1a') return "a line holds a NUL or a Ctrl-Z";
    if (line[i] == '\r' && (i == 0 || line[i - 1] != '\n')) {
      return "a line holds a CR that does not follow an LF";
    }
  }
  return {};
}

// Lines written back with CR LF read back the same, except that a line ending in LF takes the
// CR LF after it into itself and runs on into the next line. The bytes are then still the same
// when written out again, but for one more CR LF when the last line is such a line.
std::string check_written_back(const std::vector<std::string>& lines) {
  const std::string file = joined_with_cr_lf(lines);
  const Reading again = read(file);
  bool any_ends_in_lf = false;
  for (const std::string& line : lines) any_ends_in_lf |= !line.empty() && line.back() == '\n';
  if (!any_ends_in_lf) {
    if (again.too_long || again.lines != lines) return "lines written back read differently";
    return {};
  }
  if (again.too_long) return {};  // the lines that ran together passed the limit
  const bool last_ends_in_lf = lines.back().back() == '\n';
  if (joined_with_cr_lf(again.lines) != (last_ends_in_lf ? file + "\r\n" : file)) {
    return "lines that run together when written back lost or gained bytes";
  }
  return {};
}

bool same_lost(const LostLines& a, const LostLines& b) {
  return a.count == b.count && a.first == b.first && a.last == b.last &&
         a.times_first == b.times_first;
}

bool same_report(const TextWindow& a, const TextWindow& b) {
  return a.row == b.row && a.column == b.column && a.pending_wrap == b.pending_wrap &&
         a.top == b.top && a.row_lines == b.row_lines && same_lost(a.wrapped, b.wrapped) &&
         same_lost(a.overwritten, b.overwritten) && same_lost(a.scrolled, b.scrolled) &&
         same_lost(a.stopped, b.stopped);
}

bool same_cells(const TextWindow& a, const TextWindow& b) {
  if (a.cells.size() != b.cells.size()) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const Cell& x = a.cells[i];
    const Cell& y = b.cells[i];
    if (x.glyph != y.glyph || x.attribute != y.attribute || x.written != y.written) return false;
  }
  return true;
}

// The lines in each border's text window, as the converter runs them, without cells and a piece
// at a time, and as the viewer draws them: the text window's runs of glyphs and whole sequences
// taken at once must act as the same bytes taken one at a time, with cells and without.
std::string check_window(const std::vector<std::string>& lines) {
  for (const Border& border : borders()) {
    TextWindow converter, viewer, stepwise;
    converter.cells_kept = false;
    for (TextWindow* w : {&converter, &viewer, &stepwise}) set_text_window(*w, border.window);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string line = lines[i] + "\r\n";
      const int number = static_cast<int>(i) + 1;
      feed_text(converter, line, number);
      feed_text(viewer, line, number);
      for (const char c : line) feed_text(stepwise, std::string_view(&c, 1), number);
    }
    if (!same_report(viewer, stepwise) || !same_cells(viewer, stepwise)) {
      return "the text window takes a line at once otherwise than a byte at a time";
    }
    if (!same_report(converter, viewer)) {
      return "the text window without cells tells otherwise than with them";
    }
  }
  return {};
}
}  // namespace

std::string check_screen_reader(std::string_view bytes) {
  std::size_t store_used = 0;
  const Reading reading = read(bytes, &store_used);
  if (!same(reading, reference_read(bytes))) return "the lines differ from the line rules";
  if (!same(reading, read(bytes.substr(0, bytes.find('\x1a'))))) {
    return "cutting the data at its first Ctrl-Z changed the lines";
  }
  if (reading.too_long) return {};

  if (reading.lines.size() > kScreenTableSlots) return "more lines than the table holds";
  std::size_t total = 0;
  for (const std::string& line : reading.lines) {
    if (std::string broken = check_line(line); !broken.empty()) return broken;
    total += line.size();
  }
  if (store_used != total) return "the text store does not count exactly the lines";
  if (std::string broken = check_written_back(reading.lines); !broken.empty()) return broken;
  return check_window(reading.lines);
}

}  // namespace quorval::fuzzing
