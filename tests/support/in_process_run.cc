/*
 * Calls run_program inside the test process with the standard streams redirected, either to
 * captured pipes or to a pseudo-terminal. Both entry points share run_from, which switches the
 * current directory for the length of the call and then restores it. The current directory and the
 * streams belong to the whole process, so runs must not overlap.
 */
#include "support/in_process_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/run_program.h"
#include "support/standard_streams.h"

namespace quorval::testing {

namespace {

namespace fs = std::filesystem;

int run_from(const ProgramRun& run) {
  std::vector<const char*> argv = {"quorval"};
  // The pointers borrow from run.arguments, which outlives the call.
  for (const std::string& argument : run.arguments) argv.push_back(argument.c_str());
  const fs::path saved = fs::current_path();
  fs::current_path(run.directory);
  const int status = run_program(static_cast<int>(argv.size()), argv.data());
  fs::current_path(saved);
  return status;
}

}  // namespace

ProgramResult run_program_here(const ProgramRun& run) {
  EXPECT_FALSE(run.in_child) << "a run in this process has no child to arrange";
  ProgramResult result;
  const StreamRedirect input(kStandardInput, "/dev/null");
  CapturedOutput output;
  CapturedOutput errors(kStandardError);
  result.exit_status = run_from(run);
  result.output = output.finish();
  result.errors = errors.finish();
  return result;
}

PtyRun run_program_here_in_pty(const ProgramRun& run) {
  EXPECT_FALSE(run.in_child) << "a run in this process has no child to arrange";
  PtyTerminal terminal;
  PtyRun result;
  {
    const StreamRedirect input(kStandardInput, terminal.slave());
    const StreamRedirect output(kStandardOutput, terminal.slave());
    const StreamRedirect errors(kStandardError, terminal.slave());
    result.exit_status = run_from(run);
  }
  // The redirects have ended with the block; while one still held the slave open, reading to its
  // close would wait until the time limit.
  result.screen = terminal.finish();
  result.output = terminal.output();
  return result;
}

}  // namespace quorval::testing
