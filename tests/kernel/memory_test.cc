// The memory of a run stays near the size of its texts, and a run that cannot get memory
// leaves an existing RIP file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/error_codes.h"
#include "support/board.h"
#include "support/program_run.h"
#include "support/sanitizers.h"

namespace quorval {
namespace {

using testing::Board;
using testing::ProgramResult;
using testing::sanitized;

constexpr long kMiB = 1024 * 1024;
constexpr std::size_t kLargeTitle = 16'000'000;
constexpr std::size_t kLargestLine = 32'766;
constexpr int kLargestLineCount = 256;

// The board's files are written a piece at a time, so that the test process never holds a
// text of that size: the child forked to run the program starts with the test's memory.
void write_configuration(const Board& board, std::size_t title_size) {
  std::ofstream out(board.tree.path("start/QUORVAL.CFG"), std::ios::binary | std::ios::trunc);
  out << board.tree.path("home") << "\r\n" << board.tree.path("screens") << "\r\n";
  const std::string piece(64 * 1024, 'T');
  for (std::size_t left = title_size; left > 0;) {
    const std::size_t n = std::min(left, piece.size());
    out.write(piece.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  out << "\r\n1\r\n";
}

void write_largest_screen(const Board& board) {
  std::ofstream out(board.tree.path("screens/HELLO1.BBS"), std::ios::binary | std::ios::trunc);
  const std::string line = std::string(kLargestLine, 's') + "\r\n";
  for (int i = 0; i < kLargestLineCount; ++i) out << line;
}

std::size_t rip_size(std::size_t title_size, std::size_t screen_size) {
  return testing::rip_header(1, "").size() + title_size + screen_size;
}

std::uintmax_t size_of(const Board& board, std::string_view name) {
  return std::filesystem::file_size(board.tree.path("screens/" + std::string(name)));
}

struct MemoryCase {
  std::string name;
  std::size_t title_size;
  bool largest_screen;
  std::size_t texts;  // the bytes of text the run must hold
};

// What the run takes beyond a run that holds no text (the code, the libraries, the console)
// is its texts and at most 2 MiB more.
TEST(Memory, PeakStaysNearTheTexts) {
  if (sanitized()) GTEST_SKIP() << "the sanitizers' own memory hides the program's";
  const MemoryCase cases[] = {
      {"a title of 16,000,000 bytes", kLargeTitle, false, kLargeTitle + 5},
      {"the largest screen", 5, true, kLargestLine * kLargestLineCount + 5},
  };
  Board bare;
  const ProgramResult usage = testing::run_quorval(bare.run({}));
  ASSERT_EQ(usage.exit_status, 0);
  for (const MemoryCase& memory_case : cases) {
    SCOPED_TRACE(memory_case.name);
    Board board;
    write_configuration(board, memory_case.title_size);
    if (memory_case.largest_screen) {
      write_largest_screen(board);
    } else {
      board.write_screen("HELLO1.BBS", "Hello\r\n");
    }
    const ProgramResult result = testing::run_quorval(board.run({"HELLO1.BBS"}));
    ASSERT_EQ(result.exit_status, 0);
    EXPECT_EQ(size_of(board, "HELLO1.RIP"),
              rip_size(memory_case.title_size, size_of(board, "HELLO1.BBS")));
    const long beyond_kib = result.peak_kib - usage.peak_kib;
    EXPECT_LE(beyond_kib * 1024, static_cast<long>(memory_case.texts) + 2 * kMiB)
        << "peak " << result.peak_kib << " KiB, a run without texts " << usage.peak_kib << " KiB";
  }
}

void limit_address_space(long mib) {
  const rlimit bound{static_cast<rlim_t>(mib * kMiB), static_cast<rlim_t>(mib * kMiB)};
  if (setrlimit(RLIMIT_AS, &bound) != 0) _exit(126);
}

TEST(Memory, LargeTitleConvertsInSixtyFourMiB) {
  if (sanitized()) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  Board board;
  write_configuration(board, kLargeTitle);
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const ProgramResult result =
      testing::run_quorval(board.run({"HELLO1.BBS"}, [] { limit_address_space(64); }));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(size_of(board, "HELLO1.RIP"), rip_size(kLargeTitle, 7));
}

// Under a range of limits a run either converts or fails with 14 before it touches the RIP
// file.
TEST(Memory, FailureForMemoryLeavesTheRipFileAsItWas) {
  if (sanitized()) GTEST_SKIP() << "the sanitizers reserve more address space than the limits";
  const std::string old_rip = "the RIP file of an earlier run\r\n";
  for (long mib = 8; mib <= 72; mib += 8) {
    SCOPED_TRACE(std::to_string(mib) + " MiB");
    Board board;
    write_configuration(board, kLargeTitle);
    board.write_screen("HELLO1.BBS", "Hello\r\n");
    board.write_screen("HELLO1.RIP", old_rip);
    const ProgramResult result =
        testing::run_quorval(board.run({"HELLO1.BBS"}, [mib] { limit_address_space(mib); }));
    if (result.exit_status == kOutOfStringSpace) {
      EXPECT_EQ(board.read_screen("HELLO1.RIP"), old_rip);
    } else {
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(size_of(board, "HELLO1.RIP"), rip_size(kLargeTitle, 7));
    }
  }
}

}  // namespace
}  // namespace quorval
