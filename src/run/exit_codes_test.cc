#include "run/exit_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/system_errors.h"

namespace quorval {
namespace {

bool ends_runs(ErrorCode code) {
  return std::ranges::any_of(kExitCodes, [code](const ExitCode& exit_code) {
    return exit_code.code == code && !exit_code.cause.empty();
  });
}

TEST(ExitCodes, EachCodeOnceWithALineThatBeginsWithABlank) {
  std::set<ErrorCode> seen;
  for (const ExitCode& exit_code : kExitCodes) {
    EXPECT_TRUE(seen.insert(exit_code.code).second) << exit_code.code;
    EXPECT_TRUE(exit_code.line.empty() || exit_code.line.starts_with(' ')) << exit_code.code;
  }
  EXPECT_EQ(trap_line(kFileNotFound), " File Not Found");
  EXPECT_EQ(trap_line(kInputPastEndOfFile), "");
}

// Whatever the system reports, the code it becomes is one the documents list: the system's
// numbers below a few thousand hold every one either system gives for a file.
TEST(ExitCodes, EverySystemErrorBecomesACodeThatEndsARun) {
  for (std::size_t operation = 0; operation < kFileOperationCount; ++operation) {
    for (const DeviceKind device : {DeviceKind::kDisk, DeviceKind::kCharacterDevice}) {
      for (int error = 1; error < 4000; ++error) {
        const ErrorCode code = error_code_for(static_cast<FileOperation>(operation), error, device);
        ASSERT_TRUE(ends_runs(code)) << "code " << code << " for system error " << error;
      }
    }
  }
}

}  // namespace
}  // namespace quorval
