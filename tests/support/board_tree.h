// A temporary tree laid out as the program expects it: a start directory holding QUORVAL.CFG
// (four items, CR LF), a home directory and a screens directory.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "support/temp_tree.h"

namespace quorval::testing {

struct BoardTree {
  TempTree tree;

  explicit BoardTree(std::string_view border = "1");

  void write_screen(std::string_view name, std::string_view bytes) const;
  std::string read_screen(std::string_view name) const;
  // The program started in the start directory with these arguments.
  ProgramRun run(std::vector<std::string> arguments, std::function<void()> in_child = {}) const;
};

}  // namespace quorval::testing
