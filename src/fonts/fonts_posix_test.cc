/*
 * Reads a temporary folder of font files with read_font_files, then a folder that does not exist,
 * checking which slots are filled and which problems are reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/fonts.h"
#include "support/chr_file.h"
#include "support/temp_tree.h"

namespace quorval::fonts {
namespace {

TEST(FontFiles, FoundInAnyCaseAndABadOneLeftToItsStandIn) {
  testing::TempTree tree;
  tree.write("fonts/bold.chr", testing::chr_file(8, -2, 'A', {{10, {{true, 1, 1}}}}));
  tree.write("fonts/Trip.Chr", "PK\x08\x08BGI\x1a");
  tree.write("fonts/SANS.CHR.bak", testing::chr_file(8, -2, 'A', {{10, {}}}));
  FontFiles files;
  std::vector<std::string> problems;
  read_font_files(tree.path("fonts"), files, problems);
  EXPECT_TRUE(files.fonts[9].has_value());
  for (std::size_t i = 0; i + 1 < files.fonts.size(); ++i) EXPECT_FALSE(files.fonts[i]) << i;
  // SANS.CHR.bak matches no font's file name, and a font without a file is passed over silently.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], tree.path("fonts/Trip.Chr") +
                             ": not a BGI font file (no header); font 1 drawn with a stand-in");
  // Messages are appended, so the list is emptied before the next count.
  problems.clear();
  read_font_files(tree.path("none"), files, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot read the folder"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace quorval::fonts
