// Two runs on one RIP file: one writes it, the other is refused with 70 and leaves it alone,
// so that the file always holds one whole conversion.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "base/error_codes.h"
#include "support/board.h"
#include "support/failed_run.h"
#include "support/program_run.h"

namespace quorval {
namespace {

using testing::Board;
using testing::kRipName;
using testing::ProgramResult;

// The lock another run takes on the RIP file it writes: exclusive, on the whole file.
void hold_lock(Board& board, const std::string& path) {
  // The lock needs a descriptor open for writing, and without O_CREAT the file must exist already,
  // so the caller writes it first.
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // Zeroing leaves l_start and l_len at 0, which from SEEK_SET means to the end of the file
  // however long it grows, and l_pid at 0, as the F_OFD commands require.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // An OFD lock belongs to the open file description, not to the process, so it conflicts even
  // with another open in this same process. F_OFD_SETLK fails at once rather than wait.
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  // The deleter runs even for a null pointer, when the last owner goes, so the descriptor and with
  // it the lock last until board.held lets go.
  board.held.push_back(std::shared_ptr<void>(nullptr, [fd](void*) { close(fd); }));
}

TEST(ConcurrentRuns, LockedRipFileIsRefusedAndLeftAlone) {
  testing::expect_failure({"a RIP file another run is writing",
                           [](Board& b) {
                             b.tree.write(kRipName, "another run's RIP file\r\n");
                             hold_lock(b, b.tree.path(kRipName));
                             return std::function<void()>{};
                           },
                           {"HELLO1.BBS"},
                           kLockedOrWriteProtected,
                           " Error Number 70 ",
                           {},
                           false});
}

// 300 lines of 902 bytes; the 256 kept make 230,912 bytes for either fill, so only the content
// tells which run wrote.
std::string screen_of(char fill) {
  std::string screen;
  for (int i = 0; i < 300; ++i) screen += std::string(900, fill) + "\r\n";
  return screen;
}

TEST(ConcurrentRuns, SimultaneousRunsLeaveOneWholeConversion) {
  Board board;
  // Both names give HELLO1.RIP.
  board.write_screen("HELLO1.BBS", screen_of('b'));
  board.write_screen("HELLO1.ANS", screen_of('a'));
  const std::string rip = board.tree.path("screens/HELLO1.RIP");
  std::string single[2];
  const char* const names[2] = {"HELLO1.BBS", "HELLO1.ANS"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(testing::run_quorval(board.run({names[i]})).exit_status, 0);
    single[i] = board.read_screen("HELLO1.RIP");
  }
  // If the two were equal, a mixed file could not be told from a whole one.
  ASSERT_NE(single[0], single[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int round = 0; round < 40 && std::chrono::steady_clock::now() < deadline; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ProgramResult results[2];
    std::thread other([&] { results[1] = testing::run_quorval(board.run({names[1]})); });
    results[0] = testing::run_quorval(board.run({names[0]}));
    other.join();
    for (const ProgramResult& result : results) {
      EXPECT_TRUE(result.exit_status == 0 || result.exit_status == kLockedOrWriteProtected)
          << "exit status " << result.exit_status;
    }
    // Both may succeed when one run ends before the other locks the file, but a refusal makes
    // sense only if the other run held it.
    EXPECT_TRUE(results[0].exit_status == 0 || results[1].exit_status == 0) << "nobody wrote";
    const std::string final_rip = board.read_screen("HELLO1.RIP");
    ASSERT_TRUE(final_rip == single[0] || final_rip == single[1])
        << "the RIP file mixes the runs: " << final_rip.size() << " bytes";
  }
}

}  // namespace
}  // namespace quorval
