#include "convert/rip_file.h"

#include "convert/borders.h"

namespace quorval {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void write_line(OutputFile& file, std::string_view line) {
  file.write(line);
  file.write(kLineEnd);
}

}  // namespace

void write_rip_file(OutputFile& rip_file, std::string_view rip_file_name, int border,
                    std::string_view title_text, const ScreenTable& table, TextStore& store) {
  rip_file.create(rip_file_name, store);
  for (const std::string& line : border_header_lines(border, title_text)) {
    write_line(rip_file, line);
  }
  for (int i = 0; i < table.line_count; ++i) {
    write_line(rip_file, table.lines[static_cast<std::size_t>(i)]);
  }
}

void close_rip_file(OutputFile& rip_file) { rip_file.close(); }

}  // namespace quorval
