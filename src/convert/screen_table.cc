#include "convert/screen_table.h"

#include <string>

#include "base/error_codes.h"
#include "convert/plain_runs.h"
#include "platform/files.h"

namespace quorval {

namespace {

constexpr unsigned char kNul = 0x00;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCtrlZ = 0x1A;

// How many NULs the bytes begin with.
std::size_t nul_run(std::span<const unsigned char> bytes) {
  std::size_t run = 0;
  while (run < bytes.size() && bytes[run] == kNul) ++run;
  return run;
}

struct LineReader {
  BlockReader& in;
  std::string_view source_name;
  std::vector<std::string>& blocks;
  std::size_t line_start = 0;  // in the last block
  bool at_ctrl_z = false;
  bool keep = true;            // false once the table is full: the lines are only counted
  bool stopped = false;        // past the table, kMaxPassedBytes were read
  std::int64_t nul_bytes = 0;  // in the table's lines
  std::int64_t lfs_in_lines = 0;
  std::int64_t passed_bytes = 0;  // past the table
  std::int64_t line_number = 0;

  bool at_end() {
    if (at_ctrl_z || stopped) return true;
    const int next = in.peek();
    return next == BlockReader::kEnd || next == kCtrlZ;
  }

  // Past the table every byte only costs: reading stops once there were too many.
  void take(std::size_t n) {
    in.skip(n);
    if (keep) return;
    passed_bytes += static_cast<std::int64_t>(n);
    stopped = passed_bytes > kMaxPassedBytes;
  }

  std::string& text() { return blocks.back(); }

  std::string_view line() const {
    const std::string& block = blocks.back();
    return std::string_view(block).substr(line_start);
  }

  void append(const unsigned char* bytes, std::size_t n) {
    if (!keep) return;
    if (n > kMaxLineLength - line().size()) {
      raise_error(
          {.code = kIllegalFunctionCall,
           .subject = std::string(source_name),
           .reason = "line " + std::to_string(line_number) + " is longer than 32,766 bytes"});
    }
    text().append(reinterpret_cast<const char*>(bytes), n);
  }

  // NULs are dropped, but a file of nothing else (a device of zeros, a sparse file) would be
  // read without end.
  void drop_nuls(std::size_t n) {
    take(n);
    if (!keep) return;
    nul_bytes += static_cast<std::int64_t>(n);
    if (nul_bytes <= kMaxPassedBytes) return;
    raise_error({.code = kOutOfStringSpace,
                 .subject = std::string(source_name),
                 .reason = "holds more than 16 MiB of NUL bytes, which count toward no line"});
  }

  // Gathers one line at the end of the last block, in a new one when a line of the longest
  // would not fit (or only passes it, once the table is full); the line end is taken, not
  // stored.
  void read_line() {
    ++line_number;
    if (keep && kLineBlockSize - text().size() < kMaxLineLength) {
      blocks.emplace_back().reserve(kLineBlockSize);
    }
    line_start = text().size();
    bool after_stored_lf = false;  // an LF CR pair stays inside the line
    while (!stopped) {
      const std::span<const unsigned char> block = in.available();
      if (block.empty()) return;
      const std::size_t run = plain_run(block.data(), block.size());
      if (run > 0) {
        append(block.data(), run);
        after_stored_lf = false;
        take(run);
        continue;
      }
      const unsigned char byte = block[0];
      switch (byte) {
        case kNul:
          drop_nuls(nul_run(block));
          break;
        case kCtrlZ:
          in.skip(1);
          at_ctrl_z = true;
          return;
        case kLf:
          append(&byte, 1);
          if (keep) ++lfs_in_lines;
          take(1);
          after_stored_lf = true;
          break;
        default:  // CR
          take(1);
          if (after_stored_lf) {
            append(&byte, 1);
            after_stored_lf = false;
            break;
          }
          if (in.peek() == kLf) take(1);
          return;
      }
    }
  }
};

}  // namespace

int read_screen_lines(ByteSource& source, ScreenTable& table, TextStore& store) {
  BlockReader in(source, store);
  // A table read again keeps its first block.
  if (table.line_blocks.empty()) table.line_blocks.emplace_back().reserve(kLineBlockSize);
  table.line_blocks.resize(1);
  table.line_blocks.front().clear();
  LineReader reader{in, source.name(), table.line_blocks};
  table.line_count = 0;
  table.lfs_in_lines = 0;
  table.counting_stopped = false;
  table.source_name = source.name();
  while (!reader.at_end() && table.line_count < kScreenTableSlots) {
    reader.read_line();
    claim_text_space(store, reader.line().size());
    table.lines[static_cast<std::size_t>(table.line_count)] = reader.line();
    ++table.line_count;
  }
  // The lines past the table are counted for a warning alone. Only a file on disk is read on
  // for them, where reading cannot wait; a FIFO or a device is left where the table ended, as
  // it always was. A failure to read them changes nothing of the run.
  table.lfs_in_lines = reader.lfs_in_lines;
  reader.keep = false;
  if (!reader.at_end() && !source.on_disk()) table.counting_stopped = true;
  try {
    while (!table.counting_stopped && !reader.at_end()) reader.read_line();
  } catch (const Failure&) {
    table.counting_stopped = true;
  }
  table.counting_stopped = table.counting_stopped || reader.stopped;
  // A line that reading stopped in counts as more, not as one.
  table.lines_in_file = reader.line_number - (reader.stopped ? 1 : 0);
  return table.line_count;
}

int read_screen_table(std::string_view command_line_text, ScreenTable& table, TextStore& store) {
  InputFile file(command_line_text);
  read_screen_lines(file, table, store);
  table.source_identity = file.identity();
  return table.line_count;
}

}  // namespace quorval
