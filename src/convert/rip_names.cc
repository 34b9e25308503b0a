/*
 * Splits the command-line text by length alone, refusing fewer than three characters first because
 * the unsigned subtraction would wrap.
 */
#include "convert/rip_names.h"

#include "platform/error_codes.h"

namespace quorval {

RipNames make_rip_names(std::string_view command_line_text) {
  if (command_line_text.size() < 3) raise_error(kIllegalFunctionCall);
  RipNames names;
  names.base_text = command_line_text.substr(0, command_line_text.size() - 3);
  names.rip_file_name = names.base_text + "RIP";
  return names;
}

}  // namespace quorval
