// The temporary file's name: in the target's folder, hidden, never longer than the target's own
// name (or 7 bytes), and as much of that name as fits.
#include "platform/whole_files.h"

#include <gtest/gtest.h>

#include <string>

namespace quorval {
namespace {

TEST(TemporaryPattern, FitsWhereTheTargetsNameFits) {
  for (std::size_t length = 1; length <= 255; ++length) {
    const std::string name = std::string(length - 1, 'n') + "Z";
    const std::string pattern = temporary_pattern("art/", name);
    SCOPED_TRACE(length);
    ASSERT_TRUE(pattern.starts_with("art/.")) << pattern;
    ASSERT_TRUE(pattern.ends_with("XXXXXX")) << pattern;
    const std::size_t own = pattern.size() - 4;
    EXPECT_LE(own, std::max<std::size_t>(length, 7));
    EXPECT_GE(own, 7u);
  }
  EXPECT_EQ(temporary_pattern("", "HELLO1.png"), ".HE.XXXXXX");
  EXPECT_EQ(temporary_pattern("C:\\BBS\\", "a.png"), "C:\\BBS\\.XXXXXX");
}

}  // namespace
}  // namespace quorval
