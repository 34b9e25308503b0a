#include "convert/screen_table.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/error_codes.h"
#include "platform/files.h"

namespace quorval {

namespace {

constexpr unsigned char kNul = 0x00;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kCtrlZ = 0x1A;

// The only bytes that do more than join the line; everything else is copied in runs.
constexpr std::array<bool, 256> kSpecialBytes = [] {
  std::array<bool, 256> special{};
  special[kNul] = special[kLf] = special[kCr] = special[kCtrlZ] = true;
  return special;
}();

// How many bytes from the start are none of the special ones: sixteen at a time where the
// processor compares that many at once, then one at a time.
std::size_t plain_run(std::span<const unsigned char> bytes) {
  std::size_t run = 0;
#if defined(__SSE2__)
  const __m128i nul = _mm_set1_epi8(kNul);
  const __m128i lf = _mm_set1_epi8(kLf);
  const __m128i cr = _mm_set1_epi8(kCr);
  const __m128i ctrl_z = _mm_set1_epi8(kCtrlZ);
  for (; run + 16 <= bytes.size(); run += 16) {
    __m128i chunk;
    std::memcpy(&chunk, bytes.data() + run, sizeof chunk);
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, lf)),
                     _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, ctrl_z)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (mask != 0) return run + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  while (run < bytes.size() && !kSpecialBytes[bytes[run]]) ++run;
  return run;
}

struct LineReader {
  BlockReader& in;
  std::string_view source_name;
  std::string scratch;
  bool at_ctrl_z = false;
  bool keep = true;  // false once the table is full: the lines are only counted
  std::int64_t counted_bytes = 0;
  std::int64_t line_number = 0;

  bool at_end() {
    if (at_ctrl_z) return true;
    const int next = in.peek();
    return next == BlockReader::kEnd || next == kCtrlZ;
  }

  void append(const unsigned char* bytes, std::size_t n) {
    if (!keep) {
      counted_bytes += static_cast<std::int64_t>(n);
      return;
    }
    if (n > kMaxLineLength - scratch.size()) {
      raise_error({.code = kIllegalFunctionCall,
                   .subject = std::string(source_name),
                   .reason = "line " + std::to_string(line_number) +
                             " is longer than 32,766 bytes"});
    }
    scratch.append(reinterpret_cast<const char*>(bytes), n);
  }

  // Gathers one line into scratch (or only passes it, once the table is full); the line end
  // is taken, not stored.
  void read_line() {
    ++line_number;
    scratch.clear();
    bool after_stored_lf = false;  // an LF CR pair stays inside the line
    for (;;) {
      const std::span<const unsigned char> block = in.available();
      if (block.empty()) return;
      const std::size_t run = plain_run(block);
      if (run > 0) {
        append(block.data(), run);
        after_stored_lf = false;
        in.skip(run);
        if (run == block.size()) continue;
      }
      const unsigned char byte = block[run];
      in.skip(1);
      switch (byte) {
        case kNul:
          break;
        case kCtrlZ:
          at_ctrl_z = true;
          return;
        case kLf:
          append(&byte, 1);
          after_stored_lf = true;
          break;
        default:  // CR
          if (after_stored_lf) {
            append(&byte, 1);
            after_stored_lf = false;
            break;
          }
          if (in.peek() == kLf) in.skip(1);
          return;
      }
    }
  }
};

}  // namespace

int read_screen_lines(ByteSource& source, ScreenTable& table, TextStore& store) {
  BlockReader in(source, store);
  LineReader reader{in, source.name(), {}};
  reader.scratch.reserve(kMaxLineLength);
  table.line_count = 0;
  table.counting_stopped = false;
  table.source_name = source.name();
  while (!reader.at_end() && table.line_count < kScreenTableSlots) {
    reader.read_line();
    claim_text_space(store, reader.scratch.size());
    table.lines[static_cast<std::size_t>(table.line_count)].assign(reader.scratch);
    ++table.line_count;
  }
  // The lines past the table are counted for a warning alone. Only a file on disk is read on
  // for them, where reading cannot wait; a FIFO or a device is left where the table ended, as
  // it always was. A failure to read them changes nothing of the run.
  reader.keep = false;
  if (!reader.at_end() && !source.on_disk()) table.counting_stopped = true;
  try {
    while (!table.counting_stopped && !reader.at_end()) {
      reader.read_line();
      table.counting_stopped = reader.counted_bytes > kMaxCountedBytes;
    }
  } catch (const Failure&) {
    table.counting_stopped = true;
  }
  table.lines_in_file = reader.line_number;
  return table.line_count;
}

int read_screen_table(std::string_view command_line_text, ScreenTable& table, TextStore& store) {
  InputFile file(command_line_text);
  read_screen_lines(file, table, store);
  table.source_identity = file.identity();
  return table.line_count;
}

}  // namespace quorval
