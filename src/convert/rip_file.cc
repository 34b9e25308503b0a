/*
 * Turns the command-line text into the RIP file's name, keeps the output from replacing its own
 * input, and writes the lines out. The check compares against table.source_identity, which
 * read_screen_table fills in after reading, so the table must be read first and the check made
 * before write_rip_file.
 */
#include "convert/rip_file.h"

#include "base/error_codes.h"

namespace quorval {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void write_line(OutputFile& file, std::string_view line) {
  file.write(line);
  file.write(kLineEnd);
}

}  // namespace

RipNames make_rip_names(std::string_view command_line_text) {
  if (command_line_text.size() < 3) {
    raise_error({.code = kIllegalFunctionCall,
                 .subject = std::string(command_line_text),
                 .reason = "the name is shorter than three characters",
                 .hint = "the RIP file's name is the screen file's name with its last three "
                         "characters made RIP, so name the screen file in full, as HELLO1.BBS"});
  }
  RipNames names;
  // The length check above keeps this unsigned subtraction from wrapping; ABC leaves an empty base
  // and the name RIP.
  names.base_text = command_line_text.substr(0, command_line_text.size() - 3);
  names.rip_file_name = names.base_text + "RIP";
  return names;
}

void refuse_the_screen_itself(const OutputFile& rip_file, const ScreenTable& table) {
  // An identity that is not known cannot be shown to match, so such a file passes.
  if (!rip_file.identity().known || rip_file.identity() != table.source_identity) return;
  raise_error({.code = kPathFileAccessError,
               .subject = rip_file.name(),
               .action = "cannot create",
               .reason = "it is the screen file itself, which the RIP file would replace",
               .hint = "rename the screen so that its name does not end in RIP, as HELLO1.BBS "
                       "gives HELLO1.RIP"});
}

void write_rip_file(OutputFile& rip_file, const Border& border, std::string_view title_text,
                    const ScreenTable& table) {
  for (std::size_t i = 0; i < border.line_count; ++i) {
    for (std::string_view piece : header_line_pieces(border.lines[i], title_text)) {
      rip_file.write(piece);
    }
    rip_file.write(kLineEnd);
  }
  // Only the first line_count slots belong to this screen: a table read again may still hold older
  // views behind them.
  for (int i = 0; i < table.line_count; ++i) {
    write_line(rip_file, table.lines[static_cast<std::size_t>(i)]);
  }
}

}  // namespace quorval
