/*
 * Plays one failure case twice, each time on a board of its own: first with the output going to
 * pipes, then under a pseudo-terminal. Both runs check the exit status and the diagnostic. The
 * piped run also compares the file tree before and after; the terminal run cuts the messages out
 * of the bytes that follow the console's closing sequence, checks them, and paints them into the
 * screen it expects.
 */
#include "support/failed_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/in_process_run.h"
#include "support/program_run.h"
#include "support/pty_screen.h"
#include "support/visible.h"

namespace quorval::testing {

namespace {

std::string long_screen() {
  std::string screen;
  for (int i = 1; i <= 40; ++i) {
    screen += "\x1b[1;3" + std::to_string(i % 8) + "mline " + std::to_string(i) + " " +
              std::string(50, '.') + "\r\n";
  }
  return screen;
}

// The offset counts from 0. When one string is the start of the other, it is the shorter length:
// "abc" against "abcd" differs at byte 3.
std::string describe_bytes(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return "expected " + std::to_string(expected.size()) + " bytes, found " +
         std::to_string(actual.size()) + ", first difference at byte " + std::to_string(at);
}

void expect_files(const std::map<std::string, Entry>& before,
                  const std::map<std::string, Entry>& after,
                  const std::map<std::string, std::optional<std::string>>& changes) {
  // The union of all three maps, so that a file found only afterwards, or one expected but never
  // written, is looked at too.
  std::set<std::string> paths;
  for (const auto& [path, entry] : before) paths.insert(path);
  for (const auto& [path, entry] : after) paths.insert(path);
  for (const auto& [path, content] : changes) paths.insert(path);
  for (const std::string& path : paths) {
    const auto was = before.find(path);
    const auto is = after.find(path);
    const auto change = changes.find(path);
    if (change == changes.end()) {
      // Without an expected change the path came from before or after. One missing from before is
      // therefore in after, and the last branch has both iterators to read from.
      if (was == before.end()) {
        ADD_FAILURE() << path << " was created";
      } else if (is == after.end()) {
        ADD_FAILURE() << path << " was removed";
      } else if (!(is->second == was->second)) {
        ADD_FAILURE() << path
                      << " was changed: " << describe_bytes(was->second.bytes, is->second.bytes);
      }
    } else if (!change->second) {
      // Only absence is checked here, so a path that was never there passes as well.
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
  // Used on the expected and the actual screen alike, so 7 is merely a common value: blanks with
  // foregrounds 4 and 7 become equal, while a blank on blue still differs from one on black.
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

// The line alone on row 1, and below it the messages as plain lines.
Screen line_alone(std::string_view line, const std::string& messages) {
  Screen screen = blank_screen(7, 0);
  paint(screen, 1, 1, line, 7, 0);
  std::vector<std::string> lines;
  // Takes only lines that end in LF; text after the last LF is not painted.
  for (std::size_t at = 0, end; (end = messages.find('\n', at)) != std::string::npos;
       at = end + 1) {
    lines.push_back(messages.substr(at, end - at));
  }
  // This also puts the cursor below the last message, where the comparison expects it.
  paint_plain_lines(screen, 2, lines);
  return screen;
}

// What the program wrote to the terminal once it had left it as it found it (the end begins
// with CAN and puts the cursor below the last line): its messages, as the program wrote them.
std::string written_after_console(const std::string& output) {
  constexpr std::string_view kConsoleEnd = "\x18\x1b[?25h\x1b[r\x1b[0m\x1b[";
  std::size_t at = output.rfind(kConsoleEnd);
  if (at == std::string::npos) return {};
  // The constant stops inside the cursor positioning, before its row number, so the H that ends
  // that sequence is searched for; the messages start right after it.
  at = output.find('H', at + kConsoleEnd.size());
  std::string text;
  for (std::size_t i = at + 1; i < output.size(); ++i) {
    if (output.compare(i, 2, "\r\n") != 0) text += output[i];  // the CR of each CR LF goes
  }
  return text;
}

void expect_diagnostic(const FailureCase& failure, const Board& board, const std::string& errors) {
  if (failure.diagnostic.empty()) {
    // Warnings about the RIP file may come before the failure's line.
    std::string_view rest = errors;
    // A warning is dropped only with its LF. One that is cut short stays in rest and fails the
    // check below.
    while (rest.starts_with("quorval: warning: ") && rest.find('\n') != std::string_view::npos) {
      rest.remove_prefix(rest.find('\n') + 1);
    }
    const std::string end = " (error " + std::to_string(failure.code) + ")\n";
    // The only LF must be the last character, which makes this exactly one line; for code 5 it
    // ends in " (error 5)" and the LF.
    EXPECT_TRUE(rest.starts_with("quorval: ") && rest.ends_with(end) &&
                rest.find('\n') == rest.size() - 1)
        << "not one diagnostic line at the end: " << visible(errors);
    return;
  }
  std::string expected = failure.diagnostic + "\n";
  const std::string root = std::filesystem::canonical(board.tree.root()).string();
  // Each replacement is followed by a search from the start, until no placeholder is left.
  for (std::size_t at; (at = expected.find("{root}")) != std::string::npos;) {
    expected.replace(at, 6, root);
  }
  EXPECT_EQ(visible(errors), visible(expected));
}

// A case without an arrange function runs on the board as it is, with an empty hook for the child.
std::function<void()> arrange(const FailureCase& failure, Board& board) {
  return failure.arrange ? failure.arrange(board) : std::function<void()>{};
}

}  // namespace

void write_long_screen(const Board& board) { board.tree.write(kScreenName, long_screen()); }

std::string complete_rip() { return rip_header(1) + long_screen(); }

void expect_failure(const FailureCase& failure, RunIn where) {
  SCOPED_TRACE(failure.name);
  const bool child = where == RunIn::kChildProcess;
  {
    Board board;
    write_long_screen(board);
    const std::function<void()> in_child = arrange(failure, board);
    // Taken after arrange, so that what the case itself sets up does not count as a change made by
    // the run.
    const std::map<std::string, Entry> before = snapshot(board.tree);
    const ProgramRun program = board.run(failure.arguments, in_child);
    const ProgramResult result = child ? run_quorval(program) : run_program_here(program);
    board.held.clear();
    EXPECT_EQ(result.exit_status, failure.code) << visible(result.output);
    expect_diagnostic(failure, board, result.errors);
    const std::string line = failure.line + "\n";
    if (failure.line_alone) {
      EXPECT_EQ(visible(result.output), visible(line));
    } else {
      EXPECT_TRUE(result.output.ends_with(line))
          << "the output does not end with the line: " << visible(result.output);
    }
    expect_files(before, snapshot(board.tree), failure.changes);
  }
  {
    // A new board, since the first run may have changed its tree; the case is arranged again on
    // it.
    Board board;
    write_long_screen(board);
    const std::function<void()> in_child = arrange(failure, board);
    const ProgramRun program = board.run(failure.arguments, in_child);
    const PtyRun run = child ? run_in_pty(program) : run_program_here_in_pty(program);
    board.held.clear();
    EXPECT_EQ(run.exit_status, failure.code) << "under a pseudo-terminal";
    const std::string messages = written_after_console(run.output);
    expect_diagnostic(failure, board, messages);
    // The screen is painted from the messages just checked, so this compares where they stand and
    // what state the terminal is left in.
    EXPECT_TRUE(same_screen(as_seen(line_alone(failure.line, messages)), as_seen(run.screen)))
        << "under a pseudo-terminal";
  }
}

}  // namespace quorval::testing
