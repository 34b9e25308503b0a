#include "convert/screen_table.h"

#include "platform/error_codes.h"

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

struct LineReader {
  BlockReader& in;
  std::string scratch;
  bool at_ctrl_z = false;

  bool at_end() {
    if (at_ctrl_z) return true;
    const int next = in.peek();
    return next == BlockReader::kEnd || next == kCtrlZ;
  }

  void append(const unsigned char* bytes, std::size_t n) {
    if (n > kMaxLineLength - scratch.size()) raise_error(kIllegalFunctionCall);
    scratch.append(reinterpret_cast<const char*>(bytes), n);
  }

  // Gathers one line into scratch; the line end is taken, not stored.
  void read_line() {
    scratch.clear();
    bool after_stored_lf = false;  // an LF CR pair stays inside the line
    for (;;) {
      const std::span<const unsigned char> block = in.available();
      if (block.empty()) return;
      std::size_t run = 0;
      while (run < block.size() && !kSpecialBytes[block[run]]) ++run;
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
  LineReader reader{in, {}};
  reader.scratch.reserve(kMaxLineLength);
  table.line_count = 0;
  while (!reader.at_end() && table.line_count < kScreenTableSlots) {
    reader.read_line();
    claim_text_space(store, reader.scratch.size());
    table.lines[static_cast<std::size_t>(table.line_count)].assign(reader.scratch);
    ++table.line_count;
  }
  return table.line_count;
}

int read_screen_table(std::string_view command_line_text, ScreenTable& table, TextStore& store) {
  InputFile file(command_line_text);
  return read_screen_lines(file, table, store);
}

}  // namespace quorval
