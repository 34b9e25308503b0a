// The manual page formats cleanly, and its table of exit statuses shows the lines the program
// really shows.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::ProgramResult;
using testing::TempTree;

// Checks the manual page's source from two sides: two formatters must accept it silently, and a
// set of provoked failures must each print the line the page quotes for its code. Each case gets a
// fresh tree, then its configuration, then its own preparation, and only then the run. The last
// line of the run's output is cut out, stripped of blanks and searched for in the page as part of
// a roff entry.
const std::string kPage = std::string(QUORVAL_SOURCE_DIR) + "/man/quorval.1";

TEST(ManualPage, FormatsWithoutAnyWarning) {
  const std::vector<std::string> formatters[] = {
      {"mandoc", "-Tlint", "-Wall", kPage},
      {"groff", "-man", "-Tutf8", "-ww", "-z", kPage},
  };
  for (const std::vector<std::string>& formatter : formatters) {
    const ProgramResult run = testing::run_command(formatter);
    EXPECT_EQ(run.exit_status, 0) << formatter[0] << ": " << run.output;
    EXPECT_EQ(run.output, "") << formatter[0];
  }
}

// An empty configuration writes no QUORVAL.CFG at all, which is how 53 arises, and an empty
// prepare is skipped.
struct FailureCase {
  int code;
  std::string configuration;  // %s stands for the tree's root
  std::vector<std::string> arguments;
  std::function<void(const TempTree&)> prepare;
  std::function<void()> in_child;
};

// Each pass searches from the start again, so root must not hold %s itself or the loop would not
// end. With root /t, "%s/screens" becomes "/t/screens".
std::string with_root(std::string text, const std::string& root) {
  for (std::size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, root);
  return text;
}

TEST(ManualPage, ExitStatusTableShowsTheLineOfEachFailure) {
  const std::string board = "%s\r\n%s/screens\r\nTitle\r\n1\r\n";
  const auto screen = [](const TempTree& tree) { tree.write("screens/AB", "line\r\n"); };
  const FailureCase cases[] = {
      {53, "", {"HELLO1.BBS"}, {}, {}},
      {62, "%s\r\n%s/screens\r\nTitle\r\n", {"HELLO1.BBS"}, {}, {}},
      {76, "%s\r\n%s/missing\r\nTitle\r\n1\r\n", {"HELLO1.BBS"}, {}, {}},
      {5, board, {"ab"}, screen, {}},
      {64, board, {"A*B.BBS"}, {}, {}},
      {68, board, {"C:AB"}, {}, {}},
      {75, board, {"AB"}, [](const TempTree& tree) { tree.make_directory("screens/AB"); }, {}},
      {61, board, {"AB.BBS"},
       [](const TempTree& tree) { tree.write("screens/AB.BBS", "line\r\n"); },
       [] {
         // With a file size limit of zero, writing even one byte to a regular file fails, while
         // writes to a pipe are not limited.
         const rlimit no_bytes{0, 0};
         setrlimit(RLIMIT_FSIZE, &no_bytes);
       }},
  };
  std::ifstream in(kPage);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const FailureCase& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.code));
    TempTree tree;
    tree.make_directory("screens");
    if (!c.configuration.empty()) {
      tree.write("QUORVAL.CFG", with_root(c.configuration, tree.root()));
    }
    if (c.prepare) c.prepare(tree);
    const testing::ProgramResult run =
        testing::run_quorval({tree.root(), c.arguments, c.in_child});
    EXPECT_EQ(run.exit_status, c.code) << run.output;
    // The error line comes last; without its line end and without the blanks around it.
    std::string line = run.output.substr(0, run.output.rfind("\r\n"));
    if (line.rfind("\r\n") != std::string::npos) line.erase(0, line.rfind("\r\n") + 2);
    // A line of blanks alone becomes empty here, since erasing npos characters takes the rest, and
    // the next step then erases from npos + 1, which is 0.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    const std::string entry =
        ".B " + std::to_string(c.code) + "\n.RB \\(lq \"" + line + "\" \\(rq:";
    EXPECT_NE(page.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace quorval
