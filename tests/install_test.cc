// The program as a sysop gets it: installed under a prefix from the build, and unpacked from the
// Debian package that CPack makes of it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::run_command;
using testing::TempTree;

// Holds escape sequences, bytes above 0x7f and CR LF line ends, so the ends_with check further
// down fails if the program changes one of them on the way into the RIP file.
const std::string kScreen = "\x1b[1;33m\xc9\xcd\xbb Harbour Light\r\n\x1b[0m second line\r\n";

struct Conversion {
  int exit_status = -1;
  std::string rip_file;
};

// A board with one screen, converted by the given program the way a sysop runs it.
Conversion convert_with(const std::string& program) {
  TempTree board;
  board.make_directory("screens");
  board.write("QUORVAL.CFG",
              board.root() + "\r\n" + board.path("screens") + "\r\nHarbour Light\r\n2\r\n");
  board.write("screens/HELLO1.BBS", kScreen);
  // The argument is in lower case, while the screen on disk is HELLO1.BBS and the result is looked
  // for as HELLO1.RIP, so the run also needs the program to find names regardless of case.
  const ProgramResult run = run_command({program, "hello1.bbs"}, board.root());
  // A missing RIP file becomes an empty string, which cannot end with kScreen, so the reference
  // run fails there instead of matching another empty result.
  const bool written = board.exists("screens/HELLO1.RIP");
  return {run.exit_status, written ? board.read("screens/HELLO1.RIP") : ""};
}

// The installed program must convert exactly as the one in the build tree does.
void expect_converts_like_the_build(const std::string& program) {
  const Conversion built = convert_with(QUORVAL_BINARY);
  ASSERT_EQ(built.exit_status, 0);
  // The RIP file may have a header before the screen, so the reference is checked by its end; the
  // installed program's file must then equal it byte for byte.
  ASSERT_TRUE(built.rip_file.ends_with(kScreen));
  const Conversion installed = convert_with(program);
  EXPECT_EQ(installed.exit_status, 0);
  EXPECT_EQ(installed.rip_file, built.rip_file);
}

void expect_manual_page(const std::string& page) {
  const std::string source = std::string(QUORVAL_SOURCE_DIR) + "/man/quorval.1";
  // cmp wants identical bytes, so this page must be installed uncompressed.
  EXPECT_EQ(run_command({"cmp", source, page}).exit_status, 0) << page;
  const ProgramResult rendered = run_command({"mandoc", "-Thtml", page});
  EXPECT_EQ(rendered.exit_status, 0) << rendered.output;
  EXPECT_NE(rendered.output.find("id=\"EXIT_STATUS\""), std::string::npos) << rendered.output;
}

bool is_executable(const fs::path& path) {
  struct stat info;
  // Looks at the mode bit for other users, not at whether this process may run the file: 0755
  // passes, 0750 fails even for the owner.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH) != 0;
}

TEST(Install, PutsTheProgramAndItsManualPageUnderThePrefix) {
  TempTree prefix;
  const ProgramResult install = run_command(
      {QUORVAL_CMAKE_COMMAND, "--install", QUORVAL_BUILD_DIR, "--prefix", prefix.root()});
  ASSERT_EQ(install.exit_status, 0) << install.output;
  ASSERT_TRUE(is_executable(prefix.path("bin/quorval")));
  expect_converts_like_the_build(prefix.path("bin/quorval"));
  expect_manual_page(prefix.path("share/man/man1/quorval.1"));
  // The viewer beside it.
  const ProgramResult version = run_command({prefix.path("bin/quorval-view"), "--version"});
  EXPECT_EQ(version.output, "quorval-view 2.0.0\n");
  EXPECT_TRUE(fs::exists(prefix.path("share/man/man1/quorval-view.1")) ||
              fs::exists(prefix.path("share/man/man1/quorval-view.1.gz")));
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The packages that hold a shared library the program needs, by its soname.
std::vector<std::string> packages_holding(const std::string& soname) {
  const ProgramResult search = run_command({"dpkg-query", "-S", "*/" + soname});
  std::vector<std::string> packages;
  std::istringstream lines(search.output);
  for (std::string line; std::getline(lines, line);) {
    // For "libc6:amd64, libc6:i386: /usr/lib/libc.so.6" the cut at the first colon followed by a
    // space leaves "libc6:amd64, libc6:i386". Splitting at the comma, dropping the leading space
    // and cutting at the architecture's colon then gives "libc6" twice.
    std::istringstream names(line.substr(0, line.find(": ")));
    for (std::string name; std::getline(names, name, ',');) {
      name.erase(0, name.find_first_not_of(' '));
      packages.push_back(name.substr(0, name.find(':')));
    }
  }
  return packages;
}

std::vector<std::string> needed_libraries(const std::string& program) {
  const ProgramResult dump = run_command({"objdump", "-p", program});
  EXPECT_EQ(dump.exit_status, 0) << dump.output;
  std::vector<std::string> libraries;
  std::istringstream lines(dump.output);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> words = words_of(line);
    // A dynamic section line such as "  NEEDED   libc.so.6" splits into exactly two words; the
    // second is the soname that packages_holding looks up.
    if (words.size() == 2 && words[0] == "NEEDED") libraries.push_back(words[1]);
  }
  return libraries;
}

std::string control_field(const std::string& package, const std::string& field) {
  const ProgramResult show = run_command({"dpkg-deb", "-f", package, field});
  EXPECT_EQ(show.exit_status, 0) << show.output;
  return show.output;
}

TEST(DebianPackage, HoldsTheProgramAndTheManualPageWithComputedDependencies) {
  TempTree work;
  // The -B directory keeps the package inside the temporary tree, so the search for a .deb below
  // cannot pick up one left in the build directory.
  const ProgramResult pack = run_command({QUORVAL_CPACK_COMMAND, "-G", "DEB", "--config",
                                          std::string(QUORVAL_BUILD_DIR) + "/CPackConfig.cmake",
                                          "-B", work.path("out")});
  ASSERT_EQ(pack.exit_status, 0) << pack.output;
  std::string package;
  for (const fs::directory_entry& entry : fs::directory_iterator(work.path("out"))) {
    if (entry.path().extension() == ".deb") package = entry.path().string();
  }
  ASSERT_FALSE(package.empty()) << pack.output;

  EXPECT_EQ(control_field(package, "Package"), "quorval\n");
  // Every file belongs to root, whoever built the package.
  const ProgramResult listing = run_command({"dpkg-deb", "-c", package});
  std::istringstream entries(listing.output);
  for (std::string entry; std::getline(entries, entry);) {
    // The listing is in the style of tar, "-rwxr-xr-x root/root 1234 ...", which makes the second
    // word the owner and group. The size check must stop the test before words[1] is read from a
    // shorter line.
    const std::vector<std::string> words = words_of(entry);
    ASSERT_GE(words.size(), 2u) << entry;
    EXPECT_EQ(words[1], "root/root") << entry;
  }

  const ProgramResult unpack = run_command({"dpkg-deb", "-x", package, work.path("root")});
  ASSERT_EQ(unpack.exit_status, 0) << unpack.output;
  const std::string program = work.path("root/usr/bin/quorval");
  ASSERT_TRUE(is_executable(program));
  expect_converts_like_the_build(program);
  expect_manual_page(work.path("root/usr/share/man/man1/quorval.1"));

  // Every shared library the program needs comes from a package the package depends on.
  const std::vector<std::string> depends = words_of(control_field(package, "Depends"));
  for (const std::string& library : needed_libraries(program)) {
    bool named = false;
    for (const std::string& holder : packages_holding(library)) {
      // "libc6 (>= 2.34), zlib1g" gives the words "libc6", "(>=", "2.34)," and "zlib1g". A name
      // without a version keeps its comma unless it is last, hence the two comparisons. One
      // matching holder is enough; a library that no package holds leaves named false and fails.
      for (const std::string& word : depends) named |= word == holder || word == holder + ",";
    }
    EXPECT_TRUE(named) << library << " is not covered by Depends: "
                       << control_field(package, "Depends");
  }
}

}  // namespace
}  // namespace quorval
