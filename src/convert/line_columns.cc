#include "convert/line_columns.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorval {

namespace {

constexpr char kEscape = '\x1b';
constexpr unsigned char kLastControl = 0x1F;

// The bytes of a run without escapes that take a column: all but the control bytes, counted
// sixteen at a time where the processor compares that many at once, since a screen line can
// be 32 KB of them.
std::size_t printable_bytes(std::string_view run) {
  std::size_t controls = 0;
  std::size_t pos = 0;
#if defined(__SSE2__)
  const __m128i last_control = _mm_set1_epi8(static_cast<char>(kLastControl));
  for (; pos + 16 <= run.size(); pos += 16) {
    __m128i chunk;
    std::memcpy(&chunk, run.data() + pos, sizeof chunk);
    // A byte is a control byte when the larger of it and 1Fh is 1Fh.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, last_control), last_control);
    // Control bytes are rare in a run: most chunks have none to count.
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(control));
    if (mask != 0) controls += static_cast<std::size_t>(std::popcount(mask));
  }
#endif
  for (; pos < run.size(); ++pos) {
    if (static_cast<unsigned char>(run[pos]) <= kLastControl) ++controls;
  }
  return run.size() - controls;
}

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
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t escape = std::min(line.find(kEscape, pos), line.size());
    columns += printable_bytes(line.substr(pos, escape - pos));
    // An escape takes the byte after it; ESC [ begins a control sequence.
    pos = escape + 1;
    if (pos >= line.size()) break;
    if (line[pos++] == '[') columns += control_sequence(line, pos);
  }
  return columns;
}

}  // namespace quorval
