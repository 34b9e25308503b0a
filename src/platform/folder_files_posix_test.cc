// A folder's index, from real entries whose names differ only in case: the name as written, or
// else the smallest match in byte order, whatever order the folder lists them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/folder_files.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::TempTree;

TEST(FolderIndex, FindsANameInAnyCaseByOneRule) {
  const std::vector<std::string> entries = {"f.icn", "F.ICN", "Trip.Chr", "tRIP.chr", "[x]", "{x}"};
  const struct {
    std::string name;
    const char* found;  // nullptr for none
  } cases[] = {
      {"f.icn", "f.icn"},       {"F.ICN", "F.ICN"},
      {"F.icn", "F.ICN"},       {"TRIP.CHR", "Trip.Chr"},
      {"tRIP.chr", "tRIP.chr"}, {"trip.chr", "Trip.Chr"},
      {"[X]", "[x]"},           {"{X}", "{x}"},
      {"f.ic", nullptr},        {"", nullptr},
  };
  // Made in both orders, so that the listing's own order cannot decide.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "made last to first" : "made first to last");
    TempTree tree;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      tree.write(entries[reversed ? entries.size() - 1 - i : i], "x");
    }
    FolderIndex index;
    std::string reason;
    ASSERT_TRUE(index.read(tree.root(), reason)) << reason;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string* found = index.find(c.name);
      ASSERT_EQ(found != nullptr, c.found != nullptr);
      if (found != nullptr) {
        EXPECT_EQ(*found, c.found);
        EXPECT_EQ(index.path_of(*found), tree.root() + "/" + c.found);
      }
    }
    FolderIndex only;
    ASSERT_TRUE(only.read(tree.root() + "/", reason, "TRIP.CHR")) << reason;
    EXPECT_EQ(only.find("f.icn"), nullptr);
    ASSERT_NE(only.find("trip.chr"), nullptr);
    EXPECT_EQ(only.path_of(*only.find("trip.chr")), tree.root() + "/Trip.Chr");
  }
}

TEST(FolderIndex, AFolderThatCannotBeListedGivesTheReason) {
  TempTree tree;
  tree.write("file", "x");
  for (const auto& [folder, expected] :
       {std::pair{std::string("missing"), "No such file or directory"},
        std::pair{std::string("file"), "Not a directory"}}) {
    FolderIndex index;
    std::string reason;
    EXPECT_FALSE(index.read(tree.path(folder), reason));
    EXPECT_EQ(reason, expected);
    EXPECT_EQ(index.find("file"), nullptr);
    reason.clear();
    EXPECT_FALSE(folder_readable(tree.path(folder), reason));
    EXPECT_EQ(reason, expected);
  }
}

}  // namespace
}  // namespace quorval
