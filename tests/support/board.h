// A board laid out as the program expects it, in a temporary tree: start/QUORVAL.CFG (four
// items, CR LF) naming home/ and screens/, the title and the border number.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "support/rip_header.h"
#include "support/temp_tree.h"

namespace quorval::testing {

class Board {
 public:
  explicit Board(std::string_view border = "1", std::string_view title = kBoardTitle);

  std::string start() const { return tree.path("start"); }
  // The configuration naming other directories, with the same title and border.
  void write_configuration(std::string_view home, std::string_view screens) const;
  void write_screen(std::string_view name, std::string_view bytes) const;
  std::string read_screen(std::string_view name) const;

  // The program started in the start directory with these arguments.
  ProgramRun run(std::vector<std::string> arguments, std::function<void()> in_child = {}) const;
  // From now on run() starts a copy of the program inside the tree, which any user can reach
  // even when the build lies in a folder only its owner may enter.
  void share_program();

  TempTree tree;
  // What must outlive a run (a process, a thread feeding a FIFO); released after it.
  std::vector<std::shared_ptr<void>> held;

 private:
  std::string border_;
  std::string title_;
  std::string program_ = QUORVAL_BINARY;
};

}  // namespace quorval::testing
