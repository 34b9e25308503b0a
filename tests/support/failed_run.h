// Runs of the real program that end in the error trap, and what each must show: its exit
// status, its one line on standard output, its diagnostic on standard error, the files it may
// change, and under a pseudo-terminal (standard error the same terminal) a screen that holds
// the line alone, with the same diagnostic below it once the console is closed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/board.h"

namespace quorval::testing {

inline constexpr std::string_view kScreenName = "screens/HELLO1.BBS";
inline constexpr std::string_view kRipName = "screens/HELLO1.RIP";
// The board every failure case starts from: the standard board with kScreenName, a screen long
// enough for several blocks of RIP file.
void write_long_screen(const Board& board);
// The RIP file a good run writes from that screen.
std::string complete_rip();

struct FailureCase {
  std::string name;
  // Changes the standard board; returns what runs in the child before exec, if anything.
  std::function<std::function<void()>(Board&)> arrange;
  std::vector<std::string> arguments;
  int code;
  std::string line;
  // Files the run changes, with the bytes they hold afterwards (nullopt: removed). Every other
  // entry of the tree must stay as it was.
  std::map<std::string, std::optional<std::string>> changes;
  // True when nothing is shown before the failure, so the line is all of standard output.
  bool line_alone = true;
  // The line on standard error, without its LF; {root} stands for the tree's real path. Empty
  // when only its form is checked: "quorval: ", then " (error N)" and one line end.
  std::string diagnostic = {};
};

// Where the run happens: the real program as a child process, or run_program called in this
// process (for cases that arrange nothing in a child).
enum class RunIn { kChildProcess, kThisProcess };

// Runs the case with standard output a pipe, then again on a fresh board under a
// pseudo-terminal, and checks both.
void expect_failure(const FailureCase& failure, RunIn where = RunIn::kChildProcess);

}  // namespace quorval::testing
