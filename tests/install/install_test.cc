// The program as a sysop gets it: installed under a prefix from the build, and unpacked from the
// Debian package that CPack makes of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/version.h"
#include "support/board.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::run_command;
using testing::TempTree;

const std::string kScreen = "\x1b[1;33m\xc9\xcd\xbb Harbour Light\r\n\x1b[0m second line\r\n";

struct Conversion {
  int exit_status = -1;
  std::string rip_file;
};

// A board with one screen, converted by the given program the way a sysop runs it.
Conversion convert_with(const std::string& program) {
  testing::Board board("2");
  board.write_screen("HELLO1.BBS", kScreen);
  testing::ProgramRun run = board.run({"hello1.bbs"});
  run.program = program;
  const ProgramResult result = testing::run_quorval(run);
  const bool written = board.tree.exists("screens/HELLO1.RIP");
  return {result.exit_status, written ? board.read_screen("HELLO1.RIP") : ""};
}

// The installed program must convert exactly as the one in the build tree does.
void expect_converts_like_the_build(const std::string& program) {
  const Conversion built = convert_with(QUORVAL_BINARY);
  ASSERT_EQ(built.exit_status, 0);
  ASSERT_TRUE(built.rip_file.ends_with(kScreen));
  const Conversion installed = convert_with(program);
  EXPECT_EQ(installed.exit_status, 0);
  EXPECT_EQ(installed.rip_file, built.rip_file);
}

using testing::file_bytes;

// A file installed as gzip -9n makes it: best compression, no stored name and no stored time,
// so that the same sources give the same bytes; the source file inside, unchanged.
void expect_compressed_copy(const std::string& source, const std::string& compressed) {
  SCOPED_TRACE(compressed);
  const std::string bytes = file_bytes(compressed);
  ASSERT_GE(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08");
  EXPECT_EQ(bytes[3] & 0x08, 0) << "the file's name is stored";
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "a time is stored";
  EXPECT_EQ(bytes[8], '\x02') << "not compressed with -9";
  const ProgramResult unpacked = run_command({"gzip", "-dc", compressed});
  EXPECT_EQ(unpacked.exit_status, 0) << unpacked.output;
  EXPECT_EQ(unpacked.output, file_bytes(source));
}

// Every manual page of man/, compressed in the directory of its section, and readable by man.
void expect_manual_pages(const fs::path& man_directory) {
  int pages = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(std::string(QUORVAL_SOURCE_DIR) + "/man")) {
    const std::string name = entry.path().filename().string();
    const std::string section = name.substr(name.size() - 1);
    const fs::path page = man_directory / ("man" + section) / (name + ".gz");
    expect_compressed_copy(entry.path().string(), page.string());
    const ProgramResult rendered = run_command({"mandoc", "-Thtml", page.string()});
    EXPECT_EQ(rendered.exit_status, 0) << rendered.output;
    EXPECT_NE(rendered.output.find("id=\"NAME\""), std::string::npos) << rendered.output;
    ++pages;
  }
  EXPECT_TRUE(fs::exists(man_directory / "man1/quorval.1.gz"));
  int installed = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(man_directory)) {
    installed += entry.is_regular_file();
  }
  EXPECT_EQ(installed, pages) << "a page installed twice, or uncompressed";
}

bool is_executable(const fs::path& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH) != 0;
}

TEST(Install, PutsTheProgramAndItsManualPageUnderThePrefix) {
  TempTree prefix;
  const ProgramResult install = run_command(
      {QUORVAL_CMAKE_COMMAND, "--install", QUORVAL_BUILD_DIR, "--prefix", prefix.root()});
  ASSERT_EQ(install.exit_status, 0) << install.output;
  ASSERT_TRUE(is_executable(prefix.path("bin/quorval")));
  expect_converts_like_the_build(prefix.path("bin/quorval"));
  expect_manual_pages(prefix.path("share/man"));
  // The viewer beside it.
  const ProgramResult version = run_command({prefix.path("bin/quorval-view"), "--version"});
  EXPECT_EQ(version.output, "quorval-view " + std::string(kVersion) + "\n");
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
    if (words.size() == 2 && words[0] == "NEEDED") libraries.push_back(words[1]);
  }
  return libraries;
}

std::string control_field(const std::string& package, const std::string& field) {
  const ProgramResult show = run_command({"dpkg-deb", "-f", package, field});
  EXPECT_EQ(show.exit_status, 0) << show.output;
  return show.output;
}

// The .deb that CPack makes of the build, in the work tree; empty when it could not.
std::string make_package(const TempTree& work) {
  const ProgramResult pack =
      run_command({QUORVAL_CPACK_COMMAND, "-G", "DEB", "--config",
                   std::string(QUORVAL_BUILD_DIR) + "/CPackConfig.cmake", "-B", work.path("out")});
  EXPECT_EQ(pack.exit_status, 0) << pack.output;
  for (const fs::directory_entry& entry : fs::directory_iterator(work.path("out"))) {
    if (entry.path().extension() == ".deb") return entry.path().string();
  }
  ADD_FAILURE() << "no .deb: " << pack.output;
  return "";
}

TEST(DebianPackage, HoldsTheProgramAndTheManualPageWithComputedDependencies) {
  TempTree work;
  const std::string package = make_package(work);
  ASSERT_FALSE(package.empty());

  EXPECT_EQ(control_field(package, "Package"), "quorval\n");
  // Every file belongs to root, whoever built the package.
  const ProgramResult listing = run_command({"dpkg-deb", "-c", package});
  std::istringstream entries(listing.output);
  for (std::string entry; std::getline(entries, entry);) {
    const std::vector<std::string> words = words_of(entry);
    ASSERT_GE(words.size(), 2u) << entry;
    EXPECT_EQ(words[1], "root/root") << entry;
  }

  const ProgramResult unpack = run_command({"dpkg-deb", "-x", package, work.path("root")});
  ASSERT_EQ(unpack.exit_status, 0) << unpack.output;
  const std::string program = work.path("root/usr/bin/quorval");
  ASSERT_TRUE(is_executable(program));
  expect_converts_like_the_build(program);
  expect_manual_pages(work.path("root/usr/share/man"));

  // Every shared library the program needs comes from a package the package depends on.
  const std::vector<std::string> depends = words_of(control_field(package, "Depends"));
  for (const std::string& library : needed_libraries(program)) {
    bool named = false;
    for (const std::string& holder : packages_holding(library)) {
      for (const std::string& word : depends) named |= word == holder || word == holder + ",";
    }
    EXPECT_TRUE(named) << library
                       << " is not covered by Depends: " << control_field(package, "Depends");
  }
}

// What Debian asks of every package beside the program: the licences in the machine-readable
// format, the upstream and Debian changelogs, compressed, the latter naming this very version.
TEST(DebianPackage, HoldsTheCopyrightAndTheChangelogs) {
  TempTree work;
  const std::string package = make_package(work);
  ASSERT_FALSE(package.empty());
  const ProgramResult unpack = run_command({"dpkg-deb", "-x", package, work.path("root")});
  ASSERT_EQ(unpack.exit_status, 0) << unpack.output;
  const std::string source = QUORVAL_SOURCE_DIR;
  const std::string doc = work.path("root/usr/share/doc/quorval");

  const std::string copyright = file_bytes(doc + "/copyright");
  EXPECT_EQ(copyright, file_bytes(source + "/packaging/copyright"));
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_NE(copyright.find("\nFiles: src/fonts/font_data_*\n"), std::string::npos);
  EXPECT_NE(copyright.find("The Hershey Fonts were originally created by Dr."), std::string::npos);

  expect_compressed_copy(source + "/CHANGELOG", doc + "/changelog.gz");
  expect_compressed_copy(std::string(QUORVAL_BUILD_DIR) + "/changelog.Debian",
                         doc + "/changelog.Debian.gz");
  const std::string version = control_field(package, "Version");
  // The version is CMake's, as the programs show it, and the changelog's latest entry is its.
  EXPECT_TRUE(version.starts_with(std::string(kVersion) + "-")) << version;
  EXPECT_TRUE(
      file_bytes(source + "/CHANGELOG").starts_with("Quorval " + std::string(kVersion) + " ("));
  const std::string entry = "quorval (" + version.substr(0, version.find('\n')) + ") ";
  EXPECT_TRUE(file_bytes(std::string(QUORVAL_BUILD_DIR) + "/changelog.Debian").starts_with(entry))
      << entry;
  const std::string maintainer = control_field(package, "Maintainer");
  EXPECT_NE(file_bytes(std::string(QUORVAL_BUILD_DIR) + "/changelog.Debian")
                .find(" -- " + maintainer.substr(0, maintainer.find('\n')) + "  "),
            std::string::npos)
      << "the entry is not signed by the maintainer " << maintainer;
}

// Debian's own checker finds no error and no warning; its overrides each carry their reason.
TEST(DebianPackage, PassesLintian) {
  if (run_command({"sh", "-c", "command -v lintian"}).exit_status != 0) {
    GTEST_SKIP() << "lintian is not installed (scripts/package.sh installs it)";
  }
  TempTree work;
  const std::string package = make_package(work);
  ASSERT_FALSE(package.empty());
  // lintian leaves files of its own in the temporary folder: they go into the test's tree.
  work.make_directory("lintian-temp");
  const ProgramResult lint = run_command({"env", "TMPDIR=" + work.path("lintian-temp"), "lintian",
                                          "--fail-on", "error,warning", package});
  EXPECT_EQ(lint.exit_status, 0) << lint.output;
  EXPECT_EQ(lint.output.find("E: "), std::string::npos) << lint.output;
  EXPECT_EQ(lint.output.find("W: "), std::string::npos) << lint.output;
}

}  // namespace
}  // namespace quorval
