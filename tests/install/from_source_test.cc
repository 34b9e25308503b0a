// Setting up as the README tells a sysop: building from source and installing what was built,
// and the scripts' answer when they may not install what they need.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::TempTree;

// The commands of the first sh block after the heading, one a line, comments dropped.
std::vector<std::string> readme_commands(const std::string& heading) {
  const std::string readme = testing::file_bytes(std::string(QUORVAL_SOURCE_DIR) + "/README.md");
  const std::size_t section = readme.find("\n## " + heading + "\n");
  const std::size_t begin = readme.find("```sh\n", section);
  const std::size_t end = readme.find("```\n", begin + 6);
  std::vector<std::string> commands;
  if (section == std::string::npos || begin == std::string::npos || end == std::string::npos) {
    return commands;
  }
  std::istringstream lines(readme.substr(begin + 6, end - begin - 6));
  for (std::string line; std::getline(lines, line);) {
    line = line.substr(0, line.find('#'));
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) commands.push_back(line);
  }
  return commands;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
}

bool is_executable(const fs::path& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH) != 0;
}

// The README's commands as written, but for the build folder and the prefix, which lie in a
// temporary tree, and sudo, which installing under that prefix does not need.
TEST(FromSource, TheReadmesCommandsInstallWhatTheyBuild) {
  const std::vector<std::string> commands = readme_commands("Installing from source");
  ASSERT_EQ(commands.size(), 3u) << "configure, build, install";
  TempTree tree;
  // A few compilers at once, in place of the README's one per processor: the suite's other tests
  // run beside this build.
  const std::string parallel = "CMAKE_BUILD_PARALLEL_LEVEL=4 ";
  for (std::string command : commands) {
    replace_all(command, "build-release", tree.path("build"));
    replace_all(command, "-j\"$(nproc)\"", "");
    if (command.starts_with("sudo ")) command.erase(0, 5);
    if (command.find("--install") != std::string::npos) command += " --prefix " + tree.path("usr");
    const ProgramResult result =
        testing::run_command({"sh", "-c", parallel + command}, QUORVAL_SOURCE_DIR);
    ASSERT_EQ(result.exit_status, 0) << command << "\n" << result.output;
  }
  EXPECT_TRUE(is_executable(tree.path("usr/bin/quorval")));
  EXPECT_TRUE(is_executable(tree.path("usr/bin/quorval-view")));
  for (const char* page : {"quorval.1.gz", "quorval-view.1.gz"}) {
    EXPECT_TRUE(fs::exists(tree.path("usr/share/man/man1/") + page)) << page;
  }
}

// A user who is not root, on a system without sudo, is told what to install and how.
TEST(Scripts, WithoutRootOrSudoNameTheMissingPackagesAndStop) {
  TempTree tree;
  fs::copy_file(std::string(QUORVAL_SOURCE_DIR) + "/scripts/packages.sh", tree.path("packages.sh"));
  tree.write("needs.sh",
             ". ./packages.sh\nensure_packages coreutils quorval-no-such-package\n"
             "echo installed\n");
  // The commands the scripts call, and no sudo among them.
  tree.make_directory("bin");
  for (const char* command : {"bash", "dpkg-query", "grep", "id"}) {
    const ProgramResult found =
        testing::run_command({"sh", "-c", std::string("command -v ") + command});
    std::string path = found.output.substr(0, found.output.find('\n'));
    ASSERT_EQ(found.exit_status, 0) << command;
    fs::create_symlink(path, tree.path("bin/") + command);
  }
  fs::permissions(tree.root(), fs::perms::all);
  const std::string bin = tree.path("bin");
  testing::ProgramRun run{tree.root(),
                          {"needs.sh"},
                          [bin] {
                            setenv("PATH", bin.c_str(), 1);
                            // As root, the scripts would install; as nobody, they may not.
                            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 ||
                                                   setgid(65534) != 0 || setuid(65534) != 0)) {
                              _exit(126);
                            }
                          },
                          bin + "/bash"};
  const ProgramResult result = testing::run_quorval(run);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, "") << "it stops before installing anything";
  EXPECT_EQ(result.errors,
            "needs.sh: missing packages: quorval-no-such-package; as root, run: apt-get install "
            "quorval-no-such-package\n");
}

}  // namespace
}  // namespace quorval
