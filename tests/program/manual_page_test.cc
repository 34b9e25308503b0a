// The manual page formats cleanly, and its table of exit statuses shows the lines the program
// really shows.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/board.h"
#include "support/program_run.h"

namespace quorval {
namespace {

using testing::Board;
using testing::ProgramResult;

// One test runs two formatters over the page sources and accepts no output from them. The other
// provokes failures of the program and looks up, in the source text of the page, the entry built
// from the exit status and the error line of each run. That search is on raw roff text, so a
// changed macro or line break in an entry fails the test even when the formatted page looks the
// same.
const std::string kPage = std::string(QUORVAL_SOURCE_DIR) + "/man/quorval.1";

// Both programs' pages.
TEST(ManualPage, FormatsWithoutAnyWarning) {
  for (const std::string& page : {kPage, std::string(QUORVAL_SOURCE_DIR) + "/man/quorval-view.1"}) {
    // Lint mode and groff's -z print diagnostics but no formatted page, so empty output means
    // there was no complaint.
    const std::vector<std::string> formatters[] = {
        {"mandoc", "-Tlint", "-Wall", page},
        {"groff", "-man", "-Tutf8", "-ww", "-z", page},
    };
    for (const std::vector<std::string>& formatter : formatters) {
      const ProgramResult run = testing::run_command(formatter);
      EXPECT_EQ(run.exit_status, 0) << formatter[0] << " " << page << ": " << run.output;
      EXPECT_EQ(run.output, "") << formatter[0] << " " << page;
    }
  }
}

// The code serves both as the expected exit status and as the number looked up in the page. An
// empty prepare is skipped; in_child is not called here but handed on with the run.
struct FailureCase {
  int code;
  std::vector<std::string> arguments;
  std::function<void(const Board&)> prepare;
  std::function<void()> in_child;
};

TEST(ManualPage, ExitStatusTableShowsTheLineOfEachFailure) {
  const FailureCase cases[] = {
      {53, {"HELLO1.BBS"},
       [](const Board& b) { std::filesystem::remove(b.tree.path("start/QUORVAL.CFG")); }, {}},
      {62, {"HELLO1.BBS"},
       [](const Board& b) {
         // Home, screens directory and title are there, but the fourth line, the border number, is
         // missing.
         b.tree.write("start/QUORVAL.CFG",
                      b.tree.path("home") + "\r\n" + b.tree.path("screens") + "\r\nTitle\r\n");
       },
       {}},
      {76, {"HELLO1.BBS"},
       [](const Board& b) { b.write_configuration(b.tree.path("home"), b.tree.path("missing")); },
       {}},
      {5, {"ab"}, [](const Board& b) { b.write_screen("AB", "line\r\n"); }, {}},
      {64, {"A*B.BBS"}, {}, {}},
      {68, {"C:AB"}, {}, {}},
      {75, {"AB"}, [](const Board& b) { b.tree.make_directory("screens/AB"); }, {}},
      {61, {"AB.BBS"}, [](const Board& b) { b.write_screen("AB.BBS", "line\r\n"); },
       [] {
         // A run under this limit can add no byte to a regular file, while its output through a
         // pipe is not affected. Set in the test process itself, the limit would also hold for
         // whatever the tests write later.
         const rlimit no_bytes{0, 0};
         setrlimit(RLIMIT_FSIZE, &no_bytes);
       }},
  };
  std::ifstream in(kPage);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const FailureCase& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.code));
    Board board;
    if (c.prepare) c.prepare(board);
    const ProgramResult run = testing::run_quorval(board.run(c.arguments, c.in_child));
    EXPECT_EQ(run.exit_status, c.code) << run.output;
    // The error line comes last; without its line end and without the blanks around it.
    std::string line = run.output.substr(0, run.output.rfind('\n'));
    // For "first\n Path Not Found \n" the step above drops the last line end and this one leaves "
    // Path Not Found ". Output of a single line has no earlier line end and stays whole.
    if (line.rfind('\n') != std::string::npos) line.erase(0, line.rfind('\n') + 1);
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    // The quotation marks are roff's \(lq and \(rq, so the shown line must stand between them in
    // the source exactly as printed.
    const std::string entry =
        ".B " + std::to_string(c.code) + "\n.RB \\(lq \"" + line + "\" \\(rq:";
    EXPECT_NE(page.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace quorval
