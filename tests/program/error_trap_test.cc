// The failures a run meets in its own steps, each ending in the trap's one line, its diagnostic
// on standard error and its code: run by the real program, and by run_program in this process.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/error_codes.h"
#include "support/failed_run.h"

namespace quorval {
namespace {

using testing::Board;
using testing::FailureCase;

// Checks one table of failing set-ups twice over, once in a child process and once in this one.
// Each row changes the board, if it needs to, then gives the arguments, the code, the trap's line,
// the RIP file expected where there is one, and the diagnostic, in which {root} stands for the
// board's own folder. The rows roughly follow a run's course: configuration, screens directory,
// screen file, RIP file, home directory. This helper adapts a plain change to the form the rows
// take, a function that returns another function.
std::function<std::function<void()>(Board&)> board_change(std::function<void(Board&)> change) {
  // Captured by value because the returned function outlives the parameter: a row calls it long
  // after board_change has returned, when a reference would dangle.
  return [change](Board& board) {
    change(board);
    // The function handed back is empty: it tests false, and calling it would throw
    // std::bad_function_call.
    return std::function<void()>{};
  };
}

// A row whose change is {} runs on the board as it was built, so its failure comes from the
// arguments alone, as with NOSUCH.BBS.
TEST(RunFailures, EachShowsItsLineAloneAndEndsWithItsCode) {
  // The rows are filled by position, so a new one must keep the order. The code appears twice, as
  // the constant and as the number that ends the diagnostic, and the two must agree. The trap's
  // line takes two forms: codes 53, 68 and 76 have words and no blank after them, while 5, 62, 64,
  // 67 and 75 show as " Error Number N " with a blank at the end.
  const FailureCase cases[] = {
      {"no configuration file",
       board_change([](Board& b) { std::filesystem::remove(b.tree.path("start/QUORVAL.CFG")); }),
       {"HELLO1.BBS"},
       kFileNotFound,
       " File Not Found",
       {},
       true,
       "quorval: QUORVAL.CFG: cannot open: No such file or directory; it is read from the folder "
       "the run starts in, {root}/start (error 53)"},
      {"no configuration file, no screen named",
       board_change([](Board& b) { std::filesystem::remove(b.tree.path("start/QUORVAL.CFG")); }),
       {},
       kFileNotFound,
       " File Not Found",
       {},
       true,
       "quorval: QUORVAL.CFG: cannot open: No such file or directory; it is read from the folder "
       "the run starts in, {root}/start (error 53)"},
      {"a configuration file beside the program does not count",
       board_change([](Board& b) {
         // The file stays whole but now lies one level above start, the folder the run begins in.
         // The diagnostic expected is the same as when the file is removed outright, which shows
         // that no second place is searched.
         std::filesystem::rename(b.tree.path("start/QUORVAL.CFG"), b.tree.path("QUORVAL.CFG"));
       }),
       {"HELLO1.BBS"},
       kFileNotFound,
       " File Not Found",
       {},
       true,
       "quorval: QUORVAL.CFG: cannot open: No such file or directory; it is read from the folder "
       "the run starts in, {root}/start (error 53)"},
      {"a configuration of three items",
       board_change([](Board& b) {
         // Writes the home directory, the screens directory and "Harbour Light", each ended by CR
         // LF, and leaves out the fourth item, which is "1" in the next row. Three items are read
         // and the input ends where the fourth should begin, hence code 62.
         b.tree.write("start/QUORVAL.CFG", b.tree.path("home") + "\r\n" + b.tree.path("screens") +
                                               "\r\nHarbour Light\r\n");
       }),
       {"HELLO1.BBS"},
       kInputPastEndOfFile,
       " Error Number 62 ",
       {},
       true,
       "quorval: QUORVAL.CFG: ends before its fourth item (error 62)"},
      {"a configuration whose lines end in LF alone",
       board_change([](Board& b) {
         // All four items are here, but a lone LF does not end an item. The whole text counts as
         // the first one, so the diagnostic says "before its second item" where the row above says
         // "before its fourth".
         b.tree.write("start/QUORVAL.CFG",
                      b.tree.path("home") + "\n" + b.tree.path("screens") + "\nHarbour Light\n1\n");
       }),
       {"HELLO1.BBS"},
       kInputPastEndOfFile,
       " Error Number 62 ",
       {},
       true,
       "quorval: QUORVAL.CFG: ends before its second item; its lines end in LF alone: write CR LF "
       "line ends, or separate the items with commas (error 62)"},
      {"a configuration in other capitals, cut short by a Ctrl-Z",
       board_change([](Board& b) {
         // The file in capitals has to go first: on a file system that tells capitals apart both
         // would exist, and the row could not show that the other spelling is found.
         std::filesystem::remove(b.tree.path("start/QUORVAL.CFG"));
         // The Ctrl-Z ends the input although bytes follow it. If it were read as an ordinary
         // character, "more" would belong to a second item and the diagnostic would name the third
         // as missing. The message gives the file's name as it is on disk, quorval.cfg.
         b.tree.write("start/quorval.cfg", b.tree.path("home") + "\r\n\x1a" + "more\r\n");
       }),
       {"HELLO1.BBS"},
       kInputPastEndOfFile,
       " Error Number 62 ",
       {},
       true,
       "quorval: quorval.cfg: ends before its second item (error 62)"},
      {"a configuration that is a directory",
       board_change([](Board& b) {
         // A directory cannot be made while a file holds its name, so the file is removed first.
         // The name then exists but cannot be read as a file, which gives 75 and not the 53 of a
         // missing file.
         std::filesystem::remove(b.tree.path("start/QUORVAL.CFG"));
         b.tree.make_directory("start/QUORVAL.CFG");
       }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {},
       true,
       "quorval: QUORVAL.CFG: cannot open: Is a directory (error 75)"},
      {"a missing screens directory",
       board_change(
           [](Board& b) { b.write_configuration(b.tree.path("home"), b.tree.path("gone")); }),
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: {root}/gone: cannot change into: No such file or directory (error 76)"},
      {"a missing screens directory, no screen named",
       board_change(
           [](Board& b) { b.write_configuration(b.tree.path("home"), b.tree.path("gone")); }),
       {},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: {root}/gone: cannot change into: No such file or directory (error 76)"},
      {"a screens directory that is a file",
       board_change([](Board& b) {
         // The path exists but names a file, so the system's reason is "Not a directory" where the
         // rows above have "No such file or directory". Both reasons end in code 76.
         b.write_configuration(b.tree.path("home"), b.tree.path(testing::kScreenName));
       }),
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: {root}/screens/HELLO1.BBS: cannot change into: Not a directory (error 76)"},
      {"a missing screen file",
       {},
       {"NOSUCH.BBS"},
       kFileNotFound,
       " File Not Found",
       {},
       true,
       "quorval: {root}/screens/NOSUCH.BBS: cannot open: No such file or directory (error 53)"},
      {"a missing directory in the screen file's name",
       {},
       {"NODIR\\HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: {root}/screens/NODIR/HELLO1.BBS: cannot open: No such file or directory "
       "(error 76)"},
      {"a file where the screen file's directory should be",
       {},
       {"HELLO1.BBS\\X.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: {root}/screens/HELLO1.BBS/X.BBS: cannot open: Not a directory (error 76)"},
      {"a directory where the screen file should be",
       board_change([](Board& b) {
         // The same swap as for the configuration, now on the screen file: remove, then make the
         // directory, with code 75 expected again.
         std::filesystem::remove(b.tree.path(testing::kScreenName));
         b.tree.make_directory(testing::kScreenName);
       }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {},
       true,
       "quorval: {root}/screens/HELLO1.BBS: cannot open: Is a directory (error 75)"},
      {"a question mark in the name",
       {},
       {"HELLO?.BBS"},
       kBadFileName,
       " Error Number 64 ",
       {},
       true,
       "quorval: {root}/screens/HELLO?.BBS: cannot open: a file name may not hold '?' (error 64)"},
      {"a wildcard in the name",
       {},
       {"*.BBS"},
       kBadFileName,
       " Error Number 64 ",
       {},
       true,
       "quorval: {root}/screens/*.BBS: cannot open: a file name may not hold '*' (error 64)"},
      {"a drive letter and a relative name",
       {},
       {"C:HELLO1.BBS"},
       kDeviceUnavailable,
       " Device Unavailable",
       {},
       true,
       "quorval: C:HELLO1.BBS: cannot open: a drive letter names no drive on this system "
       "(error 68)"},
      {"a drive letter and a rooted name",
       {},
       {"C:\\HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: C:\\HELLO1.BBS: cannot open: a drive letter names no drive on this system "
       "(error 76)"},
      {"two characters naming an existing file",
       board_change([](Board& b) { b.tree.write("screens/AB", "x\r\n"); }),
       {"ab"},
       kIllegalFunctionCall,
       " Error Number 5 ",
       {},
       true,
       "quorval: AB: the name is shorter than three characters; the RIP file's name is the screen "
       "file's name with its last three characters made RIP, so name the screen file in full, as "
       "HELLO1.BBS (error 5)"},
      {"a screen line over 32,766 bytes",
       board_change(
           [](Board& b) { b.tree.write(testing::kScreenName, std::string(32767, 'x') + "\r\n"); }),
       {"HELLO1.BBS"},
       kIllegalFunctionCall,
       " Error Number 5 ",
       {},
       true,
       "quorval: {root}/screens/HELLO1.BBS: line 1 is longer than 32,766 bytes (error 5)"},
      {"a RIP file name that is a directory",
       board_change([](Board& b) { b.tree.make_directory(testing::kRipName); }),
       {"HELLO1.BBS"},
       kPathFileAccessError,
       " Error Number 75 ",
       {},
       false,
       "quorval: {root}/screens/HELLO1.RIP: cannot create: Is a directory (error 75)"},
      {"a RIP file name that is a symbolic link to a missing file",
       board_change([](Board& b) {
         // The first argument is the text stored in the link and need not exist. Being relative,
         // it is resolved from the link's own folder, so it means screens/GONE.RIP, and the
         // diagnostic quotes it as stored.
         std::filesystem::create_symlink("GONE.RIP", b.tree.path(testing::kRipName));
       }),
       {"HELLO1.BBS"},
       kTooManyFiles,
       " Error Number 67 ",
       {},
       false,
       "quorval: {root}/screens/HELLO1.RIP: cannot create: it is a symbolic link to GONE.RIP, "
       "which does not exist; a RIP file is not written through a link to nothing; remove the "
       "link, or create the file it names (error 67)"},
      {"a RIP file name that is a symbolic link to a link to a missing file",
       board_change([](Board& b) {
         // Builds the chain HELLO1.RIP to L2 to GONE.RIP. The first link may be made before L2
         // exists, since a link's target is not checked. The diagnostic must name both the next
         // link and the missing end of the chain.
         std::filesystem::create_symlink("L2", b.tree.path(testing::kRipName));
         std::filesystem::create_symlink("GONE.RIP", b.tree.path("screens/L2"));
       }),
       {"HELLO1.BBS"},
       kTooManyFiles,
       " Error Number 67 ",
       {},
       false,
       "quorval: {root}/screens/HELLO1.RIP: cannot create: it is a symbolic link to L2, a link "
       "that leads to GONE.RIP, which does not exist; a RIP file is not written through a link "
       "to nothing; remove the link, or create the file it names (error 67)"},
      {"a RIP file name that is a symbolic link to a link into a missing directory",
       board_change([](Board& b) {
         // Differs from the row above only in the end of the chain: there just the file is
         // missing, which gives 67, while here its folder screens/gone is missing too, which gives
         // 76.
         std::filesystem::create_symlink("L2", b.tree.path(testing::kRipName));
         std::filesystem::create_symlink("gone/GONE.RIP", b.tree.path("screens/L2"));
       }),
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       false,
       "quorval: {root}/screens/HELLO1.RIP: cannot create: it is a symbolic link to L2, a link "
       "that leads to gone/GONE.RIP, which does not exist; a RIP file is not written through a "
       "link to nothing; remove the link, or create the file it names (error 76)"},
      {"a missing home directory after a complete conversion",
       board_change(
           [](Board& b) { b.write_configuration(b.tree.path("gone"), b.tree.path("screens")); }),
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {{std::string(testing::kRipName), testing::complete_rip()}},
       false,
       "quorval: warning: {root}/screens/HELLO1.BBS: 23 lines (the first line 17) are written "
       "over in the bottom row of border 1's text window, which does not scroll: callers see in "
       "row 17 only what the later lines leave there\n"
       "quorval: {root}/gone: cannot change into: No such file or directory; the RIP file "
       "{root}/screens/HELLO1.RIP was written (error 76)"},
      {"a configuration saved in UTF-16, as Notepad's \"Unicode\"",
       board_change([](Board& b) {
         // FF FE is the byte-order mark of little-endian UTF-16. It lands at the front of the
         // first item, the home directory, so the conversion is expected to finish and the run to
         // fail only on changing into that directory.
         std::string utf16 = "\xFF\xFE";
         // Each byte gains a zero byte after it, so 'A' becomes 41 00, which is right for ASCII
         // text. The braces build a string of exactly two characters; appending a C string instead
         // would stop at the zero and lose it.
         for (const char c : b.tree.read("start/QUORVAL.CFG")) utf16 += std::string{c, '\0'};
         // Written only once the new text is complete, because it replaces the file the loop reads
         // from.
         b.tree.write("start/QUORVAL.CFG", utf16);
       }),
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {{std::string(testing::kRipName), testing::complete_rip()}},
       false,
       "quorval: warning: {root}/screens/HELLO1.BBS: 23 lines (the first line 17) are written "
       "over in the bottom row of border 1's text window, which does not scroll: callers see in "
       "row 17 only what the later lines leave there\n"
       "quorval: QUORVAL.CFG: is saved in UTF-16 (Notepad's \"Unicode\"), whose byte-order mark "
       "begins the home directory; save it as ANSI or UTF-8 text; the RIP file "
       "{root}/screens/HELLO1.RIP was written (error 76)"},
      {"a screens directory that begins with ~",
       board_change([](Board& b) { b.write_configuration(b.tree.path("home"), "~/screens"); }),
       {"HELLO1.BBS"},
       kPathNotFound,
       " Path Not Found",
       {},
       true,
       "quorval: warning: QUORVAL.CFG: the screens directory \"~/screens\" begins with '~', which "
       "is not expanded to a home directory: write the whole path\n"
       "quorval: ~/screens: cannot change into: No such file or directory (error 76)"},
      {"an option's name",
       {},
       {"-h"},
       kFileNotFound,
       " File Not Found",
       {},
       true,
       "quorval: {root}/screens/-H: cannot open: No such file or directory; quorval --help shows "
       "how to use it (error 53)"},
      {"a long option's name",
       {},
       {"--anything"},
       kFileNotFound,
       " File Not Found",
       {},
       true,
       "quorval: {root}/screens/--ANYTHING: cannot open: No such file or directory; quorval "
       "--help shows how to use it (error 53)"},
      {"an option's name with a question mark",
       {},
       {"-?"},
       kBadFileName,
       " Error Number 64 ",
       {},
       true,
       "quorval: {root}/screens/-?: cannot open: a file name may not hold '?'; quorval --help "
       "shows how to use it (error 64)"},
      {"a missing home directory after the usage screen",
       board_change(
           [](Board& b) { b.write_configuration(b.tree.path("gone"), b.tree.path("screens")); }),
       {},
       kPathNotFound,
       " Path Not Found",
       {},
       false,
       "quorval: {root}/gone: cannot change into: No such file or directory (error 76)"},
  };
  // Every row's change is applied twice, once for each way of running. Several work only on an
  // unchanged board: rename, for one, throws when its source is already gone. So a change must
  // keep no state of its own between calls.
  for (const FailureCase& failure : cases) {
    testing::expect_failure(failure, testing::RunIn::kChildProcess);
    // The same row, unaltered, must hold here too, so a diagnostic or code that differs between
    // the two ways of running fails the test.
    testing::expect_failure(failure, testing::RunIn::kThisProcess);
  }
}

}  // namespace
}  // namespace quorval
