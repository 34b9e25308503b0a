// Inputs that go on and on in bytes that count for nothing: a device of zeros, a file that is
// one hole, line ends without end after the screen's last kept line. Each run ends at once,
// with a failure where the bytes stand among the items or lines it needs, and with the warning
// that more was left unread where they only follow them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/error_codes.h"
#include "support/board.h"
#include "support/program_run.h"
#include "support/rip_header.h"
#include "support/sanitizers.h"

namespace quorval {
namespace {

using testing::Board;

// Seconds of processor time; the sanitizers' checks make every byte cost several times more.
constexpr double kAtOnce = testing::sanitized() ? 3.0 : 1.0;
constexpr unsigned kNoEnd = 20;  // seconds after which a run is ended as one that never ends
constexpr off_t kFourGiB = off_t{4} << 30;

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

void link_to(const Board& board, const std::string& relative, const std::string& target) {
  std::filesystem::remove(board.tree.path(relative));
  std::filesystem::create_symlink(target, board.tree.path(relative));
}

// The bytes, then a hole up to the size: a file that reads as NULs and takes no room.
void write_with_hole(const Board& board, const std::string& relative, const std::string& bytes,
                     off_t size) {
  board.tree.write(relative, bytes);
  ASSERT_EQ(truncate(board.tree.path(relative).c_str(), size), 0);
}

struct BoundedCase {
  std::string name;
  std::function<void(Board&)> arrange;
  int status;
  std::string on_standard_error;  // a part of the line it must hold
  std::string rip_file;           // what the RIP file holds; empty: no RIP file
};

TEST(BoundedReads, EndlessBytesForNothingEndAtOnce) {
  const std::string kept = numbered_lines(256);
  const BoundedCase cases[] = {
      {"a screen that is a device of zeros",
       [](Board& b) { link_to(b, "screens/HELLO1.BBS", "/dev/zero"); }, kOutOfStringSpace,
       "HELLO1.BBS: holds more than 16 MiB of NUL bytes, which count toward no line (error 14)",
       ""},
      {"a configuration that is a device of zeros",
       [](Board& b) { link_to(b, "start/QUORVAL.CFG", "/dev/zero"); }, kOutOfStringSpace,
       "QUORVAL.CFG: holds more than 16 MiB of bytes that belong to no item", ""},
      {"a screen of 4 GiB with nothing in it",
       [](Board& b) { write_with_hole(b, "screens/HELLO1.BBS", "", kFourGiB); }, kOutOfStringSpace,
       "HELLO1.BBS: holds more than 16 MiB of NUL bytes", ""},
      {"a configuration of 4 GiB that has three items",
       [](Board& b) {
         write_with_hole(b, "start/QUORVAL.CFG",
                         b.tree.path("home") + "\r\n" + b.tree.path("screens") + "\r\nTitle\r\n",
                         kFourGiB);
       },
       kOutOfStringSpace, "before its fourth item ends (error 14)", ""},
      {"256 lines, then 4 GiB with nothing in it",
       [kept](Board& b) { write_with_hole(b, "screens/HELLO1.BBS", kept, kFourGiB); }, 0,
       "HELLO1.BBS: more than 256 lines; the first 256 were converted",
       testing::rip_header(1) + kept},
      {"256 lines, then 40 MiB of CRs",
       [kept](Board& b) { b.write_screen("HELLO1.BBS", kept + std::string(40 << 20, '\r')); }, 0,
       "HELLO1.BBS: more than 16777472 lines; the first 256 were converted",
       testing::rip_header(1) + kept},
  };
  for (const BoundedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.write_screen("HELLO1.BBS", "hi\r\n");
    c.arrange(board);
    const testing::ProgramResult result =
        testing::run_quorval(board.run({"HELLO1.BBS"}, [] { alarm(kNoEnd); }));
    EXPECT_EQ(result.exit_status, c.status) << "signal " << result.end_signal;
    EXPECT_LT(result.cpu_seconds, kAtOnce);
    EXPECT_NE(result.errors.find(c.on_standard_error), std::string::npos) << result.errors;
    if (c.rip_file.empty()) {
      EXPECT_FALSE(board.tree.exists("screens/HELLO1.RIP"));
    } else {
      EXPECT_EQ(board.read_screen("HELLO1.RIP"), c.rip_file);
    }
  }
}

}  // namespace
}  // namespace quorval
