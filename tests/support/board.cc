/*
 * Lays out the directories and configuration that a run needs, and describes runs for others to
 * start. The border and title are kept from construction on, so rewriting the configuration for
 * other directories repeats them. Screens go in and results come out through the same screens
 * directory.
 */
#include "support/board.h"

#include <filesystem>

namespace quorval::testing {

namespace fs = std::filesystem;

Board::Board(std::string_view border, std::string_view title) : border_(border), title_(title) {
  tree.make_directory("home");
  tree.make_directory("screens");
  write_configuration(tree.path("home"), tree.path("screens"));
}

void Board::write_configuration(std::string_view home, std::string_view screens) const {
  tree.write("start/QUORVAL.CFG", std::string(home) + "\r\n" + std::string(screens) + "\r\n" +
                                      title_ + "\r\n" + border_ + "\r\n");
}

void Board::write_screen(std::string_view name, std::string_view bytes) const {
  tree.write("screens/" + std::string(name), bytes);
}

std::string Board::read_screen(std::string_view name) const {
  return tree.read("screens/" + std::string(name));
}

ProgramRun Board::run(std::vector<std::string> arguments, std::function<void()> in_child) const {
  return {start(), std::move(arguments), std::move(in_child), program_};
}

void Board::share_program() {
  tree.make_directory("program");
  const std::string copy = tree.path("program/quorval");
  fs::copy_file(QUORVAL_BINARY, copy, fs::copy_options::overwrite_existing);
  fs::permissions(tree.path("program"), fs::perms::all);
  // Opening the copy alone would not do: other users also need search permission on its directory.
  // The copy itself ends as 0755, writable by its owner only.
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // Set last, so run() names the copy only once it exists with its permissions.
  program_ = copy;
}

}  // namespace quorval::testing
