#include "run/program_options.h"

#include <string>
#include <string_view>

#include "base/version.h"
#include "convert/borders.h"
#include "platform/process.h"
#include "platform/system_errors.h"
#include "run/diagnostics.h"
#include "run/exit_codes.h"

namespace quorval {

namespace {

// Stops in the middle of a line: help_text appends the border numbers there, and the first line
// end of kHelpStatuses closes it.
constexpr std::string_view kHelpStart =
    "Usage: quorval SCREEN-FILE\n"
    "  or:  quorval\n"
    "  or:  quorval --help | --version\n"
    "Writes a RIPscrip file beside an ANSI screen file of a bulletin board, the screen\n"
    "inside a graphical frame: HELLO1.BBS gives HELLO1.RIP. The whole command line is\n"
    "the screen file's name. Without one, it shows how to use it; that too reads\n"
    "QUORVAL.CFG and enters the screens directory first.\n"
    "\n"
    "QUORVAL.CFG, read from the current directory, holds four items, one to a line\n"
    "with CR LF line ends, or separated by commas:\n"
    "  the home directory      made current when the run has finished\n"
    "  the screens directory   where the screen is read and the RIP file written\n"
    "  the title text          shown in the frame's title panel (13 to 28 characters)\n"
    "  the border number       ";

constexpr std::string_view kHelpStatuses =
    "\n"
    "\n"
    "A failure shows one line on the console and one on standard error.\n"
    "Exit status:\n"
    "   0  the screen was converted, or the usage shown\n";

constexpr std::string_view kHelpEnd =
    "\n"
    "The manual page tells the whole story: man quorval\n";

// The usage, its list of exit statuses taken from the table of the codes a run ends with.
std::string help_text() {
  std::string text(kHelpStart);
  text += border_number_list();
  text += kHelpStatuses;
  for (const ExitCode& exit_code : kExitCodes) {
    // A code without a cause, such as kBadFileNameOrNumber, ends no run and gets no row.
    if (exit_code.cause.empty()) continue;
    const std::string number = std::to_string(exit_code.code);
    // Right-aligns the number in four columns under the 0 row of kHelpStatuses: 53 gets two blanks
    // before it. The subtraction is unsigned, so a number must not exceed four digits.
    text += std::string(4 - number.size(), ' ') + number + "  ";
    text += exit_code.cause;
    text += '\n';
  }
  return text + std::string(kHelpEnd);
}

}  // namespace

std::optional<ProgramOption> program_option(int argc, const char* const* argv) {
  // Exactly one argument counts: "--help X" yields no option. The check also keeps argv[1] from
  // being read when there is none.
  if (argc != 2) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == "--help") return ProgramOption::kHelp;
  if (argument == "--version") return ProgramOption::kVersion;
  return std::nullopt;
}

int show_program_option(ProgramOption option) {
  const std::string text =
      option == ProgramOption::kHelp ? help_text() : "quorval " + std::string(kVersion) + "\n";
  const int error = write_all(StandardStream::kOutput, text);
  if (error == 0) return 0;
  // Output that never arrived is no success (a full disk, a closed pipe).
  const Failure failure = system_failure(FileOperation::kWrite, error, "standard output");
  HeldMessages messages;  // no console is open to wait for
  report_failure(messages, failure);
  write_held_messages(messages);
  return failure.code;
}

}  // namespace quorval
