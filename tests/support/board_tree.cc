/*
 * Lays out a temporary tree for one run and hands its start directory, arguments and child hook
 * over as a ProgramRun; screens go in and out by bare file name.
 */
#include "support/board_tree.h"

namespace quorval::testing {

BoardTree::BoardTree(std::string_view border) {
  tree.make_directory("home");
  tree.make_directory("screens");
  // The border is written as given, so a test can pass a malformed one.
  tree.write("start/QUORVAL.CFG", tree.path("home") + "\r\n" + tree.path("screens") +
                                      "\r\nHarbour Light\r\n" + std::string(border) + "\r\n");
}

void BoardTree::write_screen(std::string_view name, std::string_view bytes) const {
  tree.write("screens/" + std::string(name), bytes);
}

std::string BoardTree::read_screen(std::string_view name) const {
  return tree.read("screens/" + std::string(name));
}

ProgramRun BoardTree::run(std::vector<std::string> arguments,
                          std::function<void()> in_child) const {
  return {tree.path("start"), std::move(arguments), std::move(in_child)};
}

}  // namespace quorval::testing
