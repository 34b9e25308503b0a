// The manual page formats cleanly, and it and the README list the exit statuses of the program's
// table, each with the line the program really shows.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run/exit_codes.h"
#include "support/board.h"
#include "support/file_bytes.h"
#include "support/program_run.h"

namespace quorval {
namespace {

using testing::Board;
using testing::ProgramResult;

// Holds the pages and the README to what the programs do, by literal text search. Formatters are
// run over both manual pages, failures are provoked one by one and their last output line is
// looked up in the page, and the exit code table is compared with the page, the README and the
// help output. Searches show that an expected entry is there, while count_numbered shows that no
// further one is. The markup around an entry is part of each match, so restyling a table means
// changing the patterns here too.
const std::string kPage = std::string(QUORVAL_SOURCE_DIR) + "/man/quorval.1";

// How often the text holds `before`, blanks, a number and `after`.
std::ptrdiff_t count_numbered(const std::string& text, const std::string& before,
                              const std::string& after) {
  std::ptrdiff_t count = 0;
  for (std::size_t at = text.find(before); at != std::string::npos;
       at = text.find(before, at + 1)) {
    std::size_t end = text.find_first_not_of(' ', at + before.size());
    const std::size_t digits = end;
    end = text.find_first_not_of("0123456789", end);
    // Without a digit `end` still equals `digits`. A text that stops inside the number gives npos,
    // which compare would answer with an exception.
    if (end != digits && end != std::string::npos && text.compare(end, after.size(), after) == 0) {
      ++count;
    }
  }
  return count;
}

// Both programs' pages.
TEST(ManualPage, FormatsWithoutAnyWarning) {
  for (const std::string& page : {kPage, std::string(QUORVAL_SOURCE_DIR) + "/man/quorval-view.1"}) {
    // Both only check: -Tlint prints messages alone and -z drops the formatted page, so any output
    // at all is a complaint, even when the exit status is 0.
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

// Either function may be empty: `prepare` is tested before its call, and `in_child` is handed on
// as it is.
struct FailureCase {
  int code;
  std::vector<std::string> arguments;
  std::function<void(const Board&)> prepare;
  std::function<void()> in_child;
};

TEST(ManualPage, ExitStatusTableShowsTheLineOfEachFailure) {
  const FailureCase cases[] = {
      {53,
       {"HELLO1.BBS"},
       [](const Board& b) { std::filesystem::remove(b.tree.path("start/QUORVAL.CFG")); },
       {}},
      {62,
       {"HELLO1.BBS"},
       [](const Board& b) {
         // Three items where four are needed, so the file ends too early.
         b.tree.write("start/QUORVAL.CFG",
                      b.tree.path("home") + "\r\n" + b.tree.path("screens") + "\r\nTitle\r\n");
       },
       {}},
      {76,
       {"HELLO1.BBS"},
       [](const Board& b) { b.write_configuration(b.tree.path("home"), b.tree.path("missing")); },
       {}},
      {5, {"ab"}, [](const Board& b) { b.write_screen("AB", "line\r\n"); }, {}},
      {64, {"A*B.BBS"}, {}, {}},
      {68, {"C:AB"}, {}, {}},
      {75, {"AB"}, [](const Board& b) { b.tree.make_directory("screens/AB"); }, {}},
      {61,
       {"AB.BBS"},
       [](const Board& b) { b.write_screen("AB.BBS", "line\r\n"); },
       [] {
         // The limit belongs to the process and, with its hard value 0 too, an ordinary user could
         // not raise it again, so it must not be set in the test itself.
         const rlimit no_bytes{0, 0};
         setrlimit(RLIMIT_FSIZE, &no_bytes);
       }},
  };
  const std::string page = testing::file_bytes(kPage);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.code));
    Board board;
    if (c.prepare) c.prepare(board);
    const ProgramResult run = testing::run_quorval(board.run(c.arguments, c.in_child));
    EXPECT_EQ(run.exit_status, c.code) << run.output;
    // The error line comes last; without its line end and without the blanks around it.
    std::string line = run.output.substr(0, run.output.rfind('\n'));
    // Output "a\n bc \n" has become "a\n bc " and is now cut to " bc ", then "bc". A single line
    // has no line end left and stays whole.
    if (line.rfind('\n') != std::string::npos) line.erase(0, line.rfind('\n') + 1);
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    const std::string entry =
        ".B " + std::to_string(c.code) + "\n.RB \\(lq \"" + line + "\" \\(rq:";
    EXPECT_NE(page.find(entry), std::string::npos) << entry;
  }
}

// Every status a run can end with is listed in the manual page, the README's table and --help,
// each with the trap's line; a code no run ends with is in none of them, and nothing else is.
TEST(Documents, ListTheExitStatusesOfTheTableWithTheirLines) {
  const std::string page = testing::file_bytes(kPage);
  const std::string readme = testing::file_bytes(std::string(QUORVAL_SOURCE_DIR) + "/README.md");
  const std::string help = testing::run_quorval({".", {"--help"}, {}}).output;
  std::ptrdiff_t listed = 0;
  for (const ExitCode& exit_code : kExitCodes) {
    const std::string number = std::to_string(exit_code.code);
    SCOPED_TRACE("status " + number);
    const std::string page_entry = "\n.B " + number + "\n.RB \\(lq \"";
    const std::string readme_row = "\n| " + number + " | `";
    // Numbers are right-aligned in four columns: 5 gives three blanks before it, 62 gives two. A
    // code of five digits would make the subtraction wrap.
    const std::string help_line = std::string(4 - number.size(), ' ') + number + "  ";
    // An empty cause marks a code that no run ends with. Only the start of an entry is searched
    // for, so it is caught whatever text follows.
    if (exit_code.cause.empty()) {
      EXPECT_EQ(page.find(page_entry), std::string::npos);
      EXPECT_EQ(readme.find(readme_row), std::string::npos);
      EXPECT_EQ(help.find("\n" + help_line), std::string::npos);
      continue;
    }
    ++listed;
    std::string line(exit_code.line);
    // The README row keeps the outer blanks of this line, while the page shows it trimmed. A line
    // of blanks alone would make the substr below throw.
    if (line.empty()) line = " Error Number " + number + " ";
    std::string shown = line.substr(line.find_first_not_of(' '));
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_NE(page.find(page_entry + shown + "\" \\(rq:"), std::string::npos) << page_entry;
    EXPECT_NE(readme.find(readme_row + line + "` |"), std::string::npos) << readme_row;
    EXPECT_NE(help.find("\n" + help_line + std::string(exit_code.cause) + "\n"), std::string::npos)
        << help;
  }
  // Each listed code was found above, so an equal total rules out extra and repeated entries.
  EXPECT_EQ(count_numbered(page, "\n.B ", "\n.RB \\(lq"), listed);
  EXPECT_EQ(count_numbered(readme, "\n| ", " | `"), listed);
  // Status 0 leads the list.
  EXPECT_EQ(count_numbered(help, "\n ", "  "), listed + 1);
}

}  // namespace
}  // namespace quorval
