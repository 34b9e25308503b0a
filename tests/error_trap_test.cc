// The failures a run meets in its own steps, each ending in the trap's one line and its code.
// None needs a process of its own, so the run is called in this process.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error_codes.h"
#include "support/failed_run.h"

namespace quorval {
namespace {

using testing::Board;
using testing::FailureCase;

// Fits a plain change of the board to the form the table takes, a function that returns another
// function; these rows have nothing to return, so they give an empty one. The change is captured
// by value because the wrapper outlives the argument it was made from.
std::function<std::function<void()>(Board&)> board_change(std::function<void(Board&)> change) {
  return [change](Board& board) {
    change(board);
    return std::function<void()>{};
  };
}

// The rows without arguments fix the order of a run: the configuration is read and the screens
// directory entered before the run looks at whether a screen was named, so those failures appear
// in place of the usage screen.
TEST(RunFailures, EachShowsItsLineAloneAndEndsWithItsCode) {
  // Each row gives its label, the change made to the board, the arguments, the expected code, the
  // line shown and the files expected with their contents; an empty change leaves the board as it
  // was built. In this table file not found, path not found and device unavailable have a wording
  // of their own, and the other codes are shown by number.
  const FailureCase cases[] = {
      {"no configuration file",
       board_change([](Board& b) { std::filesystem::remove(b.tree.path("start/QUORVAL.CFG")); }),
       {"HELLO1.BBS"}, kFileNotFound, " File Not Found", {}},
      {"no configuration file, no screen named",
       board_change([](Board& b) { std::filesystem::remove(b.tree.path("start/QUORVAL.CFG")); }),
       {}, kFileNotFound, " File Not Found", {}},
      {"a configuration file beside the program does not count",
       board_change([](Board& b) {
         // The file moves one level up, out of the start directory, and must not be found there.
         std::filesystem::rename(b.tree.path("start/QUORVAL.CFG"), b.tree.path("QUORVAL.CFG"));
       }),
       {"HELLO1.BBS"}, kFileNotFound, " File Not Found", {}},
      {"a configuration of three items",
       board_change([](Board& b) {
         // Home, screens and title are present but the border line is not, so reading the fourth
         // item meets the end of the file. An empty fourth line would not fail: it selects border
         // 1.
         b.tree.write("start/QUORVAL.CFG", b.tree.path("home") + "\r\n" + b.tree.path("screens") +
                                               "\r\nHarbour Light\r\n");
       }),
       {"HELLO1.BBS"}, kInputPastEndOfFile, " Error Number 62 ", {}},
      {"a configuration that is a directory",
       board_change([](Board& b) {
         // The file has to go first, since a directory cannot be made under a name already taken.
         std::filesystem::remove(b.tree.path("start/QUORVAL.CFG"));
         b.tree.make_directory("start/QUORVAL.CFG");
       }),
       {"HELLO1.BBS"}, kPathFileAccessError, " Error Number 75 ", {}},
      {"a missing screens directory",
       board_change([](Board& b) { b.write_configuration(b.tree.path("home"), b.tree.path("gone")); }),
       {"HELLO1.BBS"}, kPathNotFound, " Path Not Found", {}},
      {"a missing screens directory, no screen named",
       board_change([](Board& b) { b.write_configuration(b.tree.path("home"), b.tree.path("gone")); }),
       {}, kPathNotFound, " Path Not Found", {}},
      {"a screens directory that is a file",
       board_change([](Board& b) {
         // The path exists but names the screen file, and entering it must fail with the same code
         // as a directory that is missing.
         b.write_configuration(b.tree.path("home"), b.tree.path(testing::kScreenName));
       }),
       {"HELLO1.BBS"}, kPathNotFound, " Path Not Found", {}},
      {"a missing screen file", {}, {"NOSUCH.BBS"}, kFileNotFound, " File Not Found", {}},
      {"a missing directory in the screen file's name", {}, {"NODIR\\HELLO1.BBS"}, kPathNotFound,
       " Path Not Found", {}},
      {"a file where the screen file's directory should be", {}, {"HELLO1.BBS\\X.BBS"},
       kPathNotFound, " Path Not Found", {}},
      {"a directory where the screen file should be",
       board_change([](Board& b) {
         // Something of the right name is found but cannot be read as a file, so the code is the
         // access error and not the file not found of NOSUCH.BBS.
         std::filesystem::remove(b.tree.path(testing::kScreenName));
         b.tree.make_directory(testing::kScreenName);
       }),
       {"HELLO1.BBS"}, kPathFileAccessError, " Error Number 75 ", {}},
      {"a question mark in the name", {}, {"HELLO?.BBS"}, kBadFileName, " Error Number 64 ", {}},
      {"a wildcard in the name", {}, {"*.BBS"}, kBadFileName, " Error Number 64 ", {}},
      {"a drive letter and a relative name", {}, {"C:HELLO1.BBS"}, kDeviceUnavailable,
       " Device Unavailable", {}},
      {"a drive letter and a rooted name", {}, {"C:\\HELLO1.BBS"}, kPathNotFound,
       " Path Not Found", {}},
      {"two characters naming an existing file",
       board_change([](Board& b) { b.tree.write("screens/AB", "x\r\n"); }), {"ab"},
       kIllegalFunctionCall, " Error Number 5 ", {}},
      {"a screen line over 32,766 bytes",
       board_change([](Board& b) {
         // One byte more than the longest line allowed, not counting its CR LF.
         b.tree.write(testing::kScreenName, std::string(32767, 'x') + "\r\n");
       }),
       {"HELLO1.BBS"}, kIllegalFunctionCall, " Error Number 5 ", {}},
      {"a RIP file name that is a directory",
       board_change([](Board& b) { b.tree.make_directory(testing::kRipName); }), {"HELLO1.BBS"},
       kPathFileAccessError, " Error Number 75 ", {}, false},
      {"a missing home directory after a complete conversion",
       board_change([](Board& b) { b.write_configuration(b.tree.path("gone"), b.tree.path("screens")); }),
       {"HELLO1.BBS"}, kPathNotFound, " Path Not Found",
       {{std::string(testing::kRipName), testing::complete_rip()}}, false},
      {"a missing home directory after the usage screen",
       board_change([](Board& b) { b.write_configuration(b.tree.path("gone"), b.tree.path("screens")); }),
       {}, kPathNotFound, " Path Not Found", {}, false},
  };
  // The last two rows rest on the home directory being entered at the end of a run: by the time
  // that fails, the RIP file is already complete, or the usage screen already shown.
  for (const FailureCase& failure : cases) {
    testing::expect_failure(failure, testing::RunIn::kThisProcess);
  }
}

}  // namespace
}  // namespace quorval
