#include "run/program_options.h"

#include <string_view>

#include "platform/process.h"

namespace quorval {

namespace {

constexpr std::string_view kVersion = "quorval 2.0.0\n";

constexpr std::string_view kHelp =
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
    "  the title text          shown in the frame's title panel (about 20 characters)\n"
    "  the border number       1, 2 or 3\n"
    "\n"
    "A failure shows one line on the console and one on standard error.\n"
    "Exit status:\n"
    "   0  the screen was converted, or the usage shown\n"
    "   5  a name shorter than three characters, or a screen line over 32,766 bytes\n"
    "  14  the texts of the run pass 16 MiB\n"
    "  24  a character device did not answer in time\n"
    "  53  no QUORVAL.CFG, or no such screen file\n"
    "  57  a device failed for a reason of its own\n"
    "  61  the disk filled, or a file size limit was reached, while writing\n"
    "  62  QUORVAL.CFG ends before its fourth item\n"
    "  64  a file name holds a character that no name may hold\n"
    "  67  the RIP file cannot be created: no free file handle or directory entry\n"
    "  68  a drive letter, or a device that is not there\n"
    "  70  a lock or sharing refusal, or a read-only file system\n"
    "  71  no medium in the drive, or a disk that did not answer\n"
    "  72  a medium of a type the drive does not know\n"
    "  75  access denied, or a read or write error on a disk\n"
    "  76  a directory that does not exist\n"
    "\n"
    "The manual page tells the whole story: man quorval\n";

}  // namespace

std::optional<ProgramOption> program_option(int argc, const char* const* argv) {
  if (argc != 2) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == "--help") return ProgramOption::kHelp;
  if (argument == "--version") return ProgramOption::kVersion;
  return std::nullopt;
}

int show_program_option(ProgramOption option) {
  write_ignoring_failure(StandardStream::kOutput,
                         option == ProgramOption::kHelp ? kHelp : kVersion);
  return 0;
}

}  // namespace quorval
