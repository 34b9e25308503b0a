/*
 * Tests check_file_name against the drives of the machine it runs on. drive_letter takes one
 * letter in use and one free letter from the system's drive mask, and the table builds its names
 * from them. The test therefore needs at least one of each between C and Z.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/error_codes.h"
#include "platform/file_names.h"
#include "support/failure_code.h"

namespace quorval {
namespace {

using testing::failure_code;
using testing::kNoFailure;

// Bit 0 of the mask stands for A, so 'C' is bit 2. The result is 0 when no letter fits.
char drive_letter(bool present) {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    if (((drives >> (letter - 'A') & 1u) != 0) == present) return letter;
  }
  return 0;
}

TEST(WindowsFileNames, ForbiddenBytesAndDrives) {
  const char present = drive_letter(true);
  const char missing = drive_letter(false);
  // Without both letters the names built below would begin with a zero byte, so the test stops
  // here.
  ASSERT_NE(present, 0);
  ASSERT_NE(missing, 0);
  struct Case {
    std::string name;
    ErrorCode code;
  };
  // Setting bit 0x20 turns 'C' (0x43) into 'c' (0x63), which shows that a lower-case drive letter
  // is accepted too.
  const Case cases[] = {
      {"HELLO1.BBS", kNoFailure},
      {"art\\Menu.bbs", kNoFailure},
      {"art/menu.BBS", kNoFailure},
      {"HELLO?.BBS", kBadFileName},
      {"A*.BBS", kBadFileName},
      {"A+B.BBS", kBadFileName},
      {"A[1].BBS", kBadFileName},
      {"A\tB", kBadFileName},
      {std::string(1, present) + ":HELLO1.BBS", kNoFailure},
      {std::string(1, present) + ":\\HELLO1.BBS", kNoFailure},
      {std::string(1, static_cast<char>(present | 0x20)) + ":hello1.bbs", kNoFailure},
      {std::string(1, missing) + ":HELLO1.BBS", kDeviceUnavailable},
      {std::string(1, missing) + ":\\HELLO1.BBS", kPathNotFound},
      {std::string(1, missing) + ":/HELLO1.BBS", kPathNotFound},
      // A forbidden byte is found before the drive is looked at.
      {std::string(1, missing) + ":HELLO?.BBS", kBadFileName},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure_code([&] { check_file_name(c.name, FileOperation::kOpenToRead); }), c.code)
        << c.name;
  }
}

}  // namespace
}  // namespace quorval
