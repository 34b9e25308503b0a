/*
 * Feeds made-up screen files from memory through read_screen_lines and checks the lines cut, the
 * counts kept beside them and the failures raised. The table of LineCase entries covers the line
 * rules on small files, while the ScreenTableLimits tests press on the limits: slots, line length,
 * dropped NULs, counted bytes, store capacity and block edges. Tests that need only the lines go
 * through lines_of, and the others hold the table themselves to see its counts. FailingSource
 * stands in where the end of the bytes must be an error, not an end.
 */
#include "convert/screen_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/error_codes.h"
#include "support/failure_code.h"
#include "support/visible.h"

namespace quorval {
namespace {

using namespace std::string_literals;

// Returns copies as strings, because the table's views point into its own blocks, which are gone
// once this function returns.
std::vector<std::string> lines_of(std::string_view bytes) {
  MemorySource source(bytes);
  TextStore store;
  ScreenTable table;
  const int count = read_screen_lines(source, table, store);
  EXPECT_EQ(count, table.line_count);
  return {table.lines.begin(), table.lines.begin() + count};
}

// The file and its lines are std::string so that NULs inside them survive. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits or underscores.
struct LineCase {
  const char* name;
  std::string file;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument lookup, so it must stay in LineCase's namespace.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name << ": \"" << testing::visible(c.file) << '"';
}

class ScreenLines : public ::testing::TestWithParam<LineCase> {};

// The LFs that stay inside lines are counted as they are read, for the warning on LF line ends.
TEST_P(ScreenLines, AreCutByTheLineRules) {
  MemorySource source(GetParam().file);
  TextStore store;
  ScreenTable table;
  const int count = read_screen_lines(source, table, store);
  EXPECT_EQ(std::vector<std::string>(table.lines.begin(), table.lines.begin() + count),
            GetParam().lines);
  std::int64_t lfs = 0;
  // The expected count comes from the expected lines, so an LF that belongs to a line end is left
  // out: "a\nb\nc\n" gives 3, "a\r\nb\r\n" gives 0.
  for (const std::string& line : GetParam().lines) {
    lfs += std::count(line.begin(), line.end(), '\n');
  }
  EXPECT_EQ(table.lfs_in_lines, lfs);
}

// A CR right after an LF is text, and any other CR ends the line, taking a following LF with it.
// In "a\n\r\rb" the first CR follows the LF and stays, the second follows a CR and cuts. Literals
// are split after \x1a because the hex escape would otherwise swallow the letters a to f behind
// it, and those holding NULs need the s suffix to keep their full length.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenLines,
    ::testing::Values(LineCase{"Empty", "", {}},
                      LineCase{"CtrlZFirst",
                               "\x1a"
                               "abc\r\n",
                               {}},
                      LineCase{"CrLfEndsLines", "a\r\nb\r\n", {"a", "b"}},
                      LineCase{"LastLineWithoutLineEnd", "a\r\nb", {"a", "b"}},
                      LineCase{"CrAloneEndsLines", "a\rb\rc", {"a", "b", "c"}},
                      LineCase{"LoneLfStaysInLine", "a\nb\nc\n", {"a\nb\nc\n"}},
                      LineCase{"LfCrStaysInLine", "a\n\rb\rc", {"a\n\rb", "c"}},
                      LineCase{"LfCrCrEndsAtSecondCr", "a\n\r\rb", {"a\n\r", "b"}},
                      LineCase{"LfLfCrKeepsCr", "a\n\n\rb\r\n", {"a\n\n\rb"}},
                      LineCase{"NulDropped", "a\0b\r\n\0\0\r\n"s, {"ab", ""}},
                      LineCase{"NulBetweenLfAndCrKeepsPair", "a\n\0\rb\r\n"s, {"a\n\rb"}},
                      LineCase{"LastLineOfNulsIsEmptyLine", "a\r\n\0\0"s, {"a", ""}},
                      LineCase{"CtrlZEndsMidLine",
                               "a\r\nbc\x1a"
                               "de\r\nf\r\n",
                               {"a", "bc"}},
                      LineCase{"EmptyLinesKept", "\r\n\r\n\r\n", {"", "", ""}},
                      LineCase{"ControlAndHighBytesCopied",
                               "\t\x1b[1;33m\xc9\xcd\xff\x7f\r\n",
                               {"\t\x1b[1;33m\xc9\xcd\xff\x7f"}}),
    [](const ::testing::TestParamInfo<LineCase>& param_info) { return param_info.param.name; });

std::string numbered_lines(int count) {
  std::string file;
  for (int i = 0; i < count; ++i) file += "line " + std::to_string(i) + "\r\n";
  return file;
}

TEST(ScreenTableLimits, KeepsAtMost256Lines) {
  const std::vector<std::string> lines = lines_of(numbered_lines(300));
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(lines.back(), "line 255");
  EXPECT_EQ(lines_of(numbered_lines(256)).size(), 256u);
}

// Past the table the lines are counted by the same rules, and no longer checked for length.
TEST(ScreenTableLimits, LinesBeyondTheTableAreCounted) {
  const std::pair<std::string, std::int64_t> cases[] = {
      {numbered_lines(256), 256},
      {numbered_lines(300), 300},
      {numbered_lines(256) + "a\n\rb\rc", 258},
      {numbered_lines(256) + std::string(kMaxLineLength + 1, 'x') +
           "\r\ny\x1a"
           "z\r\n",
       258},
      {numbered_lines(3), 3},
  };
  for (const auto& [file, count] : cases) {
    MemorySource source(file);
    TextStore store;
    ScreenTable table;
    read_screen_lines(source, table, store);
    EXPECT_EQ(table.lines_in_file, count);
    EXPECT_FALSE(table.counting_stopped);
  }
}

// Past the table every byte counts toward the bound, line ends and NULs too, and the count
// stops inside a line as well as at its end.
TEST(ScreenTableLimits, CountingStopsAfterItsBytes) {
  const std::size_t bound = static_cast<std::size_t>(kMaxPassedBytes);
  const struct {
    std::string past_the_table;
    bool stopped;
    std::int64_t lines_in_file;
  } cases[] = {
      {std::string(bound + 1, 'x') + "\r\n" + numbered_lines(5), true, 256},
      {std::string(bound + 1, '\r'), true, 256 + bound},
      {std::string(bound + 1, '\0') + "\r\n", true, 256},
      {std::string(bound - 2, '\0') + "\r\n", false, 257},
  };
  for (const auto& c : cases) {
    const std::string file = numbered_lines(256) + c.past_the_table;
    MemorySource source(file);
    TextStore store;
    ScreenTable table;
    EXPECT_EQ(read_screen_lines(source, table, store), 256);
    EXPECT_EQ(table.counting_stopped, c.stopped);
    EXPECT_EQ(table.lines_in_file, c.lines_in_file);
  }
}

// NULs are dropped, but not without end: a screen of nothing else fails, however many lines
// it would give.
TEST(ScreenTableLimits, NulsInTheTableAreBounded) {
  const std::size_t bound = static_cast<std::size_t>(kMaxPassedBytes);
  // The second case spreads its NULs over two lines, neither run beyond the bound alone, so it
  // fails only if the tally carries on from line to line.
  const struct {
    std::string file;
    bool fails;
  } cases[] = {
      {std::string(bound, '\0') + "end\r\n", false},
      {"a\r\n" + std::string(bound / 2, '\0') + "\r\n" + std::string(bound / 2 + 1, '\0'), true},
      {std::string(bound + 1, '\0'), true},
  };
  for (const auto& c : cases) {
    MemorySource source(c.file);
    TextStore store;
    ScreenTable table;
    if (c.fails) {
      EXPECT_EQ(testing::failure_code([&] { read_screen_lines(source, table, store); }),
                kOutOfStringSpace);
    } else {
      EXPECT_EQ(read_screen_lines(source, table, store), 1);
      EXPECT_EQ(table.lines[0], "end");
    }
  }
}

// Bytes that end in a read failure, as a device's may; from a file on disk or from a stream
// (a FIFO, a device), which the reader must not read on once the table is full.
class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string bytes, bool on_disk) : bytes_(std::move(bytes)), on_disk_(on_disk) {}
  std::size_t read_block(unsigned char* buffer, std::size_t capacity) override {
    const std::size_t got = memory_.read_block(buffer, capacity);
    // An empty read would mean the end of the bytes; here it becomes the device error.
    if (got == 0) raise_error({.code = kDeviceIoError});
    return got;
  }
  bool on_disk() const override { return on_disk_; }

 private:
  // Must stay declared before memory_, whose initializer reads it.
  std::string bytes_;
  MemorySource memory_{bytes_};
  bool on_disk_;
};

TEST(ScreenTableLimits, OnlyAFileOnDiskIsReadPastTheTable) {
  // 256 lines and the first byte of more: a stream stops there, its count a lower bound.
  FailingSource stream(numbered_lines(256) + "m", false);
  TextStore store;
  ScreenTable table;
  EXPECT_EQ(read_screen_lines(stream, table, store), 256);
  EXPECT_TRUE(table.counting_stopped);
  EXPECT_EQ(table.lines_in_file, 256);
}

TEST(ScreenTableLimits, FailureToReadPastTheTableOnlyStopsTheCount) {
  // All 300 lines arrive before the failure, so they are counted, and the flag alone tells that
  // more might have followed.
  FailingSource file(numbered_lines(300), true);
  TextStore store;
  ScreenTable table;
  EXPECT_EQ(read_screen_lines(file, table, store), 256);
  EXPECT_EQ(table.lines[255], "line 255");
  EXPECT_TRUE(table.counting_stopped);
  EXPECT_EQ(table.lines_in_file, 300);
}

TEST(ScreenTableLimits, TooLongALineIsNamedByItsNumber) {
  // The long line has no line end, so the failure cannot depend on finding one.
  const std::string file = "a\r\nb\r\n" + std::string(kMaxLineLength + 1, 'x');
  MemorySource source(file);
  TextStore store;
  ScreenTable table;
  try {
    read_screen_lines(source, table, store);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, kIllegalFunctionCall);
    EXPECT_EQ(failure.reason, "line 3 is longer than 32,766 bytes");
  }
}

TEST(ScreenTableLimits, LongestLineIsKeptAndOneMoreByteFails) {
  // Lines longer than a block are gathered across blocks.
  const std::string longest(kMaxLineLength, 'x');
  EXPECT_EQ(lines_of(longest + "\r\n" + "y").at(0), longest);
  // Dropped NULs do not count toward the length, so two of them after the longest line do no harm.
  EXPECT_EQ(lines_of(longest + "\0\0\r\n"s).at(0), longest);
  EXPECT_EQ(testing::failure_code([&] { lines_of(longest + "x\r\n"); }), kIllegalFunctionCall);
}

TEST(ScreenTableLimits, FullStoreIsOutOfStringSpace) {
  const std::string file = numbered_lines(10);
  MemorySource source(file);
  TextStore store;
  // The ten lines keep 60 bytes of text, more than the 20 that this capacity has beyond
  // kBlockSize.
  store.capacity = kBlockSize + 20;
  ScreenTable table;
  EXPECT_EQ(testing::failure_code([&] { read_screen_lines(source, table, store); }),
            kOutOfStringSpace);
}

TEST(ScreenTableLimits, CrLfSplitAcrossBlocksIsOneLineEnd) {
  // The CR is the last byte of the first kBlockSize bytes and the LF the first of the next. If the
  // reader forgot the CR between blocks, the second line would come out as "\nb".
  std::string file(kBlockSize - 1, 'a');
  file += "\r\nb";
  EXPECT_EQ(lines_of(file), (std::vector<std::string>{std::string(kBlockSize - 1, 'a'), "b"}));
}

}  // namespace
}  // namespace quorval
