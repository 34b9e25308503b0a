#include "convert/line_columns.h"

namespace quorval {

namespace {

constexpr char kEscape = '\x1b';

bool is_parameter_byte(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate_byte(char c) { return c >= 0x20 && c <= 0x2F; }

// The columns a control sequence moves the cursor forward; pos starts just after its ESC [
// and ends just after the sequence.
std::size_t control_sequence(std::string_view line, std::size_t& pos) {
  const std::size_t parameters = pos;
  while (pos < line.size() && is_parameter_byte(line[pos])) ++pos;
  const std::string_view parameter_text = line.substr(parameters, pos - parameters);
  const bool has_intermediate = pos < line.size() && is_intermediate_byte(line[pos]);
  while (pos < line.size() && is_intermediate_byte(line[pos])) ++pos;
  if (pos == line.size()) return 0;
  const char final_byte = line[pos++];
  if (final_byte != 'C' || has_intermediate) return 0;
  // The first parameter; absent or 0 means 1.
  std::size_t n = 0;
  for (const char c : parameter_text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<std::size_t>(c - '0');
    if (n > line.size() * 1000) break;  // a silly count stays a big one without overflowing
  }
  return n == 0 ? 1 : n;
}

}  // namespace

std::size_t line_columns(std::string_view line) {
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const char c = line[pos++];
    if (c != kEscape) {
      if (static_cast<unsigned char>(c) >= 0x20) ++columns;
      continue;
    }
    if (pos == line.size()) break;
    if (line[pos++] == '[') columns += control_sequence(line, pos);
  }
  return columns;
}

}  // namespace quorval
