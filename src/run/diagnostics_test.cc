/*
 * Compares the text diagnostic_line builds with the exact line expected, for failures that fill
 * all, some or none of their text parts.
 */
#include "run/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace quorval {
namespace {

TEST(DiagnosticLine, PartsInTheirOrderTheEmptyOnesLeftOut) {
  // Each failure lists its code, name, action, reason and hint in that order; parts left off the
  // end stay empty. With the code alone, the line falls back to "failed".
  const std::pair<Failure, std::string> cases[] = {
      {{kFileNotFound, "/bbs/screens/HELLO1.BBS", "cannot open", "No such file or directory"},
       "quorval: /bbs/screens/HELLO1.BBS: cannot open: No such file or directory (error 53)"},
      {{kInputPastEndOfFile, "QUORVAL.CFG", "", "ends before its fourth item", "write CR LF"},
       "quorval: QUORVAL.CFG: ends before its fourth item; write CR LF (error 62)"},
      {{kOutOfStringSpace, "", "", "out of memory"}, "quorval: out of memory (error 14)"},
      {{kPathNotFound}, "quorval: failed (error 76)"},
      // A name stays on one line, whatever it holds.
      {{kPathNotFound, "/bbs/a\tb\r\n\x7f", "cannot change into", "No such file or directory"},
       "quorval: /bbs/a\\x09b\\x0d\\x0a\\x7f: cannot change into: No such file or directory "
       "(error 76)"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every wrong line.
  for (const auto& [failure, line] : cases) EXPECT_EQ(diagnostic_line(failure), line);
}

}  // namespace
}  // namespace quorval
