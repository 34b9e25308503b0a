// Every seed and every input a fuzz run once broke a property with, replayed through the same
// property checks, so that a finding stays fixed in every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "properties/console_properties.h"
#include "properties/screen_properties.h"
#include "properties/settings_properties.h"
#include "properties/view_properties.h"
#include "support/file_bytes.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;

struct FuzzTarget {
  const char* name;
  std::function<std::string(std::string_view)> check;
};

const FuzzTarget kTargets[] = {
    {"config_reader", fuzzing::check_settings_reader},
    {"screen_reader", fuzzing::check_screen_reader},
    {"console_model", fuzzing::check_console_model},
    {"rip_view", fuzzing::check_rip_view},
    {"icon_file", fuzzing::check_icon_file},
};

using testing::file_bytes;

// The regression inputs of a target, when it has any, beside its seeds.
void check_inputs(const FuzzTarget& target, const fs::path& directory) {
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(target.check(file_bytes(entry.path())), "");
  }
}

// Every NAME_fuzz.cc is a fuzz target, and each has its check above.
TEST(FuzzInputs, EveryTargetIsReplayed) {
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QUORVAL_SOURCE_DIR) / "fuzz")) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with("_fuzz.cc")) continue;
    const std::string name = file.substr(0, file.size() - std::string("_fuzz.cc").size());
    EXPECT_TRUE(std::ranges::any_of(kTargets, [&](const FuzzTarget& t) { return t.name == name; }))
        << name;
  }
}

TEST(FuzzInputs, KeepEveryProperty) {
  const fs::path fuzz = fs::path(QUORVAL_SOURCE_DIR) / "fuzz";
  for (const FuzzTarget& target : kTargets) {
    SCOPED_TRACE(target.name);
    const fs::path seeds = fuzz / "seeds" / target.name;
    ASSERT_FALSE(fs::is_empty(seeds));
    check_inputs(target, seeds);
    const fs::path regressions = fuzz / "regressions" / target.name;
    if (fs::exists(regressions)) check_inputs(target, regressions);
  }
}

}  // namespace
}  // namespace quorval
