/*
 * Tests which names are refused and with which code, and how a name given in any case finds its
 * entry on disk.
 */
#include "platform/file_names_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/error_codes.h"
#include "platform/file_names.h"
#include "support/failure_code.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

// Gives the code of the failure that the check raises, or 0 when it raises none.
ErrorCode check_failure(std::string_view name) {
  return testing::failure_code([&] { check_file_name(name, FileOperation::kOpenToRead); });
}

TEST(CheckFileName, ForbiddenBytesAndDrives) {
  struct Case {
    std::string name;
    ErrorCode code;
  };
  // A forbidden byte outranks a missing drive, as C:A?B shows, and a digit before the colon is no
  // drive letter. The \x1f literal is split so that B is not read as another hex digit.
  const Case cases[] = {
      {"HELLO1.BBS", 0},
      {"DIR\\SUB/FILE.ANS", 0},
      {"MY FILE.ANS", 0},
      {"A?B", kBadFileName},
      {"A*B", kBadFileName},
      {"A\"B", kBadFileName},
      {"A|B", kBadFileName},
      {"A+B", kBadFileName},
      {"A,B", kBadFileName},
      {"AB:C", kBadFileName},
      {"A;B", kBadFileName},
      {"A<B", kBadFileName},
      {"A=B", kBadFileName},
      {"A>B", kBadFileName},
      {"A[B", kBadFileName},
      {"A]B", kBadFileName},
      {"A\tB", kBadFileName},
      {"A\x1f"
       "B",
       kBadFileName},
      {"C:HELLO", kDeviceUnavailable},
      {"C:\\BBS\\MENU.ANS", kPathNotFound},
      {"c:/bbs", kPathNotFound},
      {"C:A?B", kBadFileName},
      {"1:HELLO", kBadFileName},
  };
  for (const Case& c : cases) EXPECT_EQ(check_failure(c.name), c.code) << c.name;
}

TEST(ResolveName, ExactFirstThenAnyCase) {
  testing::TempTree tree;
  tree.write("Screens/hello1.bbs", "x");
  tree.write("Screens/NEWS.ANS", "x");
  tree.write("Screens/Both.txt", "x");
  tree.write("Screens/BOTH.TXT", "x");
  const std::string start = std::filesystem::current_path();
  // The relative names below are looked up from the current directory. The checks on them use
  // EXPECT, so a failed one still reaches the return to the start directory.
  ASSERT_EQ(chdir(tree.root().c_str()), 0);
  EXPECT_EQ(resolve_name("SCREENS\\HELLO1.BBS"), "Screens/hello1.bbs");
  EXPECT_EQ(resolve_name("screens/news.ans"), "Screens/NEWS.ANS");
  EXPECT_EQ(resolve_name("Screens/Both.txt"), "Screens/Both.txt");
  // Two entries match when case is ignored and neither matches exactly; the test holds the choice
  // to BOTH.TXT.
  EXPECT_EQ(resolve_name("Screens/both.TXT"), "Screens/BOTH.TXT");
  // What matches nothing stays as given, so that the open fails on it.
  EXPECT_EQ(resolve_name("SCREENS/MISSING/X.BBS"), "Screens/MISSING/X.BBS");
  EXPECT_EQ(resolve_name(tree.root() + "/screens/./HELLO1.BBS"),
            tree.root() + "/Screens/./hello1.bbs");
  EXPECT_TRUE(directory_part_exists(resolve_name("SCREENS/NOPE.BBS")));
  EXPECT_FALSE(directory_part_exists(resolve_name("NOPE/NOPE.BBS")));
  // NEWS.ANS exists but is a file, so it cannot serve as the directory part.
  EXPECT_FALSE(directory_part_exists(resolve_name("SCREENS/NEWS.ANS/X")));
  ASSERT_EQ(chdir(start.c_str()), 0);
}

}  // namespace
}  // namespace quorval
