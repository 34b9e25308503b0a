#include "support/failed_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "convert/borders.h"
#include "support/in_process_run.h"
#include "support/program_run.h"
#include "support/pty_screen.h"

namespace quorval::testing {

namespace {

namespace fs = std::filesystem;

std::string board_screen() {
  std::string screen;
  for (int i = 1; i <= 40; ++i) {
    screen += "\x1b[1;3" + std::to_string(i % 8) + "mline " + std::to_string(i) + " " +
              std::string(50, '.') + "\r\n";
  }
  return screen;
}

Entry entry_at(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  Entry entry{'?', static_cast<unsigned>(status.permissions()) & 07777u, {}};
  switch (status.type()) {
    case fs::file_type::regular: {
      entry.kind = 'f';
      std::ifstream in(path, std::ios::binary);
      entry.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      break;
    }
    case fs::file_type::directory:
      entry.kind = 'd';
      break;
    case fs::file_type::symlink:
      entry.kind = 'l';
      entry.bytes = fs::read_symlink(path).string();
      break;
    case fs::file_type::fifo:
      entry.kind = 'p';
      break;
    default:
      break;
  }
  return entry;
}

// Control bytes made visible, for failure messages.
std::string visible(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      text += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

std::string describe_bytes(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return "expected " + std::to_string(expected.size()) + " bytes, found " +
         std::to_string(actual.size()) + ", first difference at byte " + std::to_string(at);
}

void expect_files(const std::map<std::string, Entry>& before,
                  const std::map<std::string, Entry>& after,
                  const std::map<std::string, std::optional<std::string>>& changes) {
  std::set<std::string> paths;
  for (const auto& [path, entry] : before) paths.insert(path);
  for (const auto& [path, entry] : after) paths.insert(path);
  for (const auto& [path, content] : changes) paths.insert(path);
  for (const std::string& path : paths) {
    const auto was = before.find(path);
    const auto is = after.find(path);
    const auto change = changes.find(path);
    if (change == changes.end()) {
      if (was == before.end()) {
        ADD_FAILURE() << path << " was created";
      } else if (is == after.end()) {
        ADD_FAILURE() << path << " was removed";
      } else if (!(is->second == was->second)) {
        ADD_FAILURE() << path << " was changed: " << describe_bytes(was->second.bytes, is->second.bytes);
      }
    } else if (!change->second) {
      EXPECT_TRUE(is == after.end()) << path << " is still there";
    } else if (is == after.end() || is->second.kind != 'f') {
      ADD_FAILURE() << path << " is not a file";
    } else {
      EXPECT_TRUE(is->second.bytes == *change->second)
          << path << ": " << describe_bytes(*change->second, is->second.bytes);
    }
  }
}

// The trap clears the screen in the colours in force at the failure, which may be any
// foreground on black: a blank shows no foreground, so only its background is compared.
Screen as_seen(Screen screen) {
  for (auto& row : screen.cells) {
    for (ScreenCell& cell : row) {
      if (cell.glyph == U' ') {
        cell.foreground = 7;
        cell.blink = false;
      }
    }
  }
  return screen;
}

Screen line_alone(std::string_view line) {
  Screen screen = blank_screen(7, 0);
  paint(screen, 1, 1, line, 7, 0);
  screen.cursor_row = 2;
  screen.cursor_column = 1;
  return screen;
}

std::function<void()> arrange(const FailureCase& failure, Board& board) {
  return failure.arrange ? failure.arrange(board) : std::function<void()>{};
}

}  // namespace

Board::Board() {
  tree.make_directory("home");
  tree.make_directory("start");
  write_configuration(tree.path("home"), tree.path("screens"));
  tree.write(kScreenName, board_screen());
}

void Board::write_configuration(std::string_view home, std::string_view screens) const {
  tree.write("start/QUORVAL.CFG",
             std::string(home) + "\r\n" + std::string(screens) + "\r\nHarbour Light\r\n1\r\n");
}

std::string complete_rip() {
  std::string rip;
  for (const std::string& line : border_header_lines(choose_border(1), "Harbour Light")) rip += line + "\r\n";
  return rip + board_screen();
}

std::map<std::string, Entry> snapshot(const TempTree& tree) {
  std::map<std::string, Entry> entries;
  const fs::path root = tree.root();
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(root)) {
    entries[fs::relative(item.path(), root).string()] = entry_at(item.path());
  }
  return entries;
}

void expect_failure(const FailureCase& failure, RunIn where) {
  SCOPED_TRACE(failure.name);
  const bool child = where == RunIn::kChildProcess;
  {
    Board board;
    const std::function<void()> in_child = arrange(failure, board);
    const std::map<std::string, Entry> before = snapshot(board.tree);
    const ProgramRun program{board.start(), failure.arguments, in_child};
    const ProgramResult result = child ? run_quorval(program) : run_program_here(program);
    board.held.clear();
    EXPECT_EQ(result.exit_status, failure.code) << visible(result.output);
    const std::string line = failure.line + "\r\n";
    if (failure.line_alone) {
      EXPECT_EQ(visible(result.output), visible(line));
    } else {
      EXPECT_TRUE(result.output.ends_with(line))
          << "the output does not end with the line: " << visible(result.output);
    }
    expect_files(before, snapshot(board.tree), failure.changes);
  }
  {
    Board board;
    const std::function<void()> in_child = arrange(failure, board);
    const ProgramRun program{board.start(), failure.arguments, in_child};
    const PtyRun run = child ? run_in_pty(program) : run_program_here_in_pty(program);
    board.held.clear();
    EXPECT_EQ(run.exit_status, failure.code) << "under a pseudo-terminal";
    EXPECT_TRUE(same_screen(line_alone(failure.line), as_seen(run.screen)))
        << "under a pseudo-terminal";
  }
}

}  // namespace quorval::testing
