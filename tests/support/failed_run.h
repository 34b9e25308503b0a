// Runs of the real program that end in the error trap, and what each must show: its exit
// status, its one line on standard output, the files it may change, and under a
// pseudo-terminal a screen that holds the line alone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace quorval::testing {

// start/QUORVAL.CFG naming home/ and screens/, title "Harbour Light", border 1, and
// screens/HELLO1.BBS, a screen long enough for several blocks of RIP file.
struct Board {
  Board();
  std::string start() const { return tree.path("start"); }
  void write_configuration(std::string_view home, std::string_view screens) const;

  TempTree tree;
  // What must outlive the run (a process, a thread feeding a FIFO); released after it.
  std::vector<std::shared_ptr<void>> held;
};

inline constexpr std::string_view kScreenName = "screens/HELLO1.BBS";
inline constexpr std::string_view kRipName = "screens/HELLO1.RIP";
// The RIP file a good run writes from the board's screen.
std::string complete_rip();

// One entry of a tree: its kind, its permissions and, for a file, its bytes (a link's target).
struct Entry {
  char kind;  // 'f' file, 'd' directory, 'l' link, 'p' FIFO, '?' anything else
  unsigned mode;
  std::string bytes;
  bool operator==(const Entry&) const = default;
};
std::map<std::string, Entry> snapshot(const TempTree& tree);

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
};

// Where the run happens: the real program as a child process, or run_program called in this
// process (for cases that arrange nothing in a child).
enum class RunIn { kChildProcess, kThisProcess };

// Runs the case with standard output a pipe, then again on a fresh board under a
// pseudo-terminal, and checks both.
void expect_failure(const FailureCase& failure, RunIn where = RunIn::kChildProcess);

}  // namespace quorval::testing
