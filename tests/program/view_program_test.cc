// The quorval-view program as a sysop runs it: real files in a temporary tree, its output
// and exit status, the PNG it writes, and a warning line for each kind.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/version.h"
#include "support/chr_file.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/sanitizers.h"
#include "support/temp_tree.h"
#include "view/exit_statuses.h"
#include "view/png_file.h"

namespace quorval::view {
namespace {

using testing::ProgramResult;
using testing::run_command;
using testing::TempTree;

ProgramResult view(const TempTree& tree, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUORVAL_VIEW_BINARY);
  return run_command(arguments, tree.root());
}

std::vector<std::string> names_in(const TempTree& tree, const std::string& directory = "") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tree.path(directory))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

constexpr std::string_view kUsage =
    "usage: quorval-view FILE.RIP... [-o OUT.PNG | -o DIR/] [--scale N] [--aspect]\n"
    "       [--fonts DIR] [--icons DIR]\n";

TEST(ViewProgram, HelpAndVersion) {
  TempTree tree;
  const ProgramResult version = view(tree, {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.output, "quorval-view " + std::string(kVersion) + "\n");
  const ProgramResult help = view(tree, {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.output.starts_with(kUsage)) << help.output;
  EXPECT_NE(help.output.find("quorval-view(1)"), std::string::npos);
}

// The statuses of the table are those --help lists and the manual page gives, each with its
// cause in the same words, and no other.
TEST(ViewProgram, HelpAndTheManualPageListTheExitStatusesOfTheTable) {
  TempTree tree;
  const std::string help = view(tree, {"--help"}).output;
  std::string listed = "\nExit status:\n";
  for (const ExitStatusCause& entry : kExitStatuses) {
    listed += "   " + std::to_string(entry.status) + "  " + std::string(entry.cause) + "\n";
  }
  EXPECT_NE(help.find(listed + "\n"), std::string::npos) << help;

  const std::string page =
      testing::file_bytes(std::string(QUORVAL_SOURCE_DIR) + "/man/quorval-view.1");
  const std::size_t start = page.find("\n.SH EXIT STATUS\n");
  ASSERT_NE(start, std::string::npos);
  const std::string section = page.substr(start, page.find("\n.SH ", start + 1) - start);
  constexpr std::string_view kEntry = "\n.TP\n.B ";
  std::size_t entries = 0;
  for (std::size_t at = section.find(kEntry); at != std::string::npos;
       at = section.find(kEntry, at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, std::size(kExitStatuses));
  for (const ExitStatusCause& entry : kExitStatuses) {
    std::string cause(entry.cause);
    cause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cause[0])));
    const std::string expected = std::string(kEntry) + std::to_string(entry.status) + "\n" + cause;
    EXPECT_NE(section.find(expected), std::string::npos) << expected;
  }
}

TEST(ViewProgram, UsageErrorsEndWithStatusTwoAndTheUsage) {
  TempTree tree;
  tree.write("a.rip", "!|#\r\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "no RIP file named"},
      {{"-o"}, "-o needs a value"},
      {{"a.rip", "-o", ""}, "-o needs a file name, not an empty one"},
      {{"a.rip", "--scale"}, "--scale needs a value"},
      {{"a.rip", "--scale", "0"}, "--scale takes a whole number from 1 to 8, not \"0\""},
      {{"a.rip", "--scale=9"}, "--scale takes a whole number from 1 to 8, not \"9\""},
      {{"a.rip", "--scale", "2x"}, "--scale takes a whole number from 1 to 8, not \"2x\""},
      {{"a.rip", "--aspect=yes"}, "--aspect takes no value"},
      {{"a.rip", "--icons"}, "--icons needs a value"},
      {{"a.rip", "--icons="}, "--icons needs a folder, not an empty name"},
      {{"a.rip", "--frame"}, "unknown option --frame"},
      {{"a.rip", "-x"}, "unknown option -x"},
      {{"a.rip", "a.rip", "-o", "b.png"},
       "-o names the picture of one RIP file; for several, -o DIR/ names the folder of their "
       "pictures"},
      {{"a.rip", "-", "-o", "b.png"}, "- reads standard input as the one RIP file of the run"},
      {{"-", "a.rip", "-o", "out/"}, "- reads standard input as the one RIP file of the run"},
      {{"-", "-o", "out/"}, "a RIP file read from standard input needs -o to name the picture"},
      {{"--help", "a.rip"}, "--help takes no other arguments"},
      {{"-"}, "a RIP file read from standard input needs -o to name the picture"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = view(tree, c.arguments);
    EXPECT_EQ(run.exit_status, 2) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.output, "quorval-view: " + c.message + "\n" + std::string(kUsage));
  }
  EXPECT_EQ(names_in(tree), std::vector<std::string>{"a.rip"});
}

TEST(ViewProgram, FilesThatCannotBeReadOrWrittenEndWithStatusOne) {
  TempTree tree;
  tree.make_directory("folder.rip");
  tree.write("a.rip", "!|#\r\n");
  const struct {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      {{"missing.rip"}, "quorval-view: missing.rip: cannot open: No such file or directory\n"},
      {{"folder.rip"}, "quorval-view: folder.rip: cannot open: Is a directory\n"},
      {{"a.rip", "-o", "no/such.png"},
       "quorval-view: no/such.png: cannot write: No such file or directory\n"},
      {{"a.rip", "-o", "folder.rip"}, "quorval-view: folder.rip: cannot write: Is a directory\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = view(tree, c.arguments);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, c.output);
  }
  // No temporary file is left behind.
  EXPECT_EQ(names_in(tree), (std::vector<std::string>{"a.rip", "folder.rip"}));
  EXPECT_TRUE(names_in(tree, "folder.rip").empty());
}

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Png png_in(const TempTree& tree, const std::string& name) {
  Png png;
  EXPECT_TRUE(read_png(tree.path(name), png.width, png.height, png.pixels)) << name;
  return png;
}

TEST(ViewProgram, WritesThePictureBesideTheFileOrWhereToldInEachShape) {
  TempTree tree;
  tree.make_directory("art.d");
  // A red bar from (10,20) to (29,29) on black.
  const std::string bar = "!|S0104|B0A0K0T0T\r\n";
  for (const char* name : {"art.d/ONE.RIP", "art.d/two", "three.rip", "four.rip", "-dash.rip"})
    tree.write(name, bar);
  tree.write("four.png", "an older picture");
  const struct {
    std::vector<std::string> arguments;
    std::string picture;
    int scale, height;
  } cases[] = {
      {{"art.d/ONE.RIP"}, "art.d/ONE.png", 1, 350},
      {{"art.d/two", "--scale", "2"}, "art.d/two.png", 2, 700},
      {{"three.rip", "--aspect", "-o", "art.d/out.png"}, "art.d/out.png", 1, 480},
      {{"--scale", "3", "four.rip", "--aspect"}, "four.png", 3, 1440},
      {{"--scale=2", "-oart.d/joined.png", "three.rip"}, "art.d/joined.png", 2, 700},
      {{"--aspect", "--", "-dash.rip"}, "-dash.png", 1, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const ProgramResult run = view(tree, c.arguments);
    ASSERT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    const Png png = png_in(tree, c.picture);
    ASSERT_EQ(png.width, 640 * c.scale);
    ASSERT_EQ(png.height, c.height);
    const double rows = c.height / 350.0;
    EXPECT_EQ(png.at(10 * c.scale, static_cast<int>(20 * rows) + 1), 4);
    EXPECT_EQ(png.at(30 * c.scale - 1, static_cast<int>(30 * rows) - 1), 4);
    EXPECT_EQ(png.at(30 * c.scale, static_cast<int>(25 * rows)), 0);
    EXPECT_EQ(png.at(10 * c.scale - 1, static_cast<int>(25 * rows)), 0);
  }
  EXPECT_EQ(names_in(tree, "art.d"), (std::vector<std::string>{"ONE.RIP", "ONE.png", "joined.png",
                                                               "out.png", "two", "two.png"}));
}

// Every PNG under the tree, by its path in it.
std::vector<std::string> pictures_in(const TempTree& tree) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.root())) {
    if (entry.path().extension() == ".png") {
      names.push_back(std::filesystem::relative(entry.path(), tree.root()).string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A board's screens in one run: each picture beside its RIP file, or in the folder that -o
// names; a file that fails is named, the others are still drawn, and the status says that one
// failed. No picture replaces a RIP file of the run or a picture it wrote.
TEST(ViewProgram, DrawsSeveralFilesInOneRun) {
  // Each file a bar of its own colour from (10,20) to (29,29).
  const std::pair<std::string, int> files[] = {
      {"a/ONE.RIP", 4},  {"a/two.rip", 1}, {"b/three", 2},  {"b/ONE.RIP", 5},
      {"-dash.rip", 14}, {"c/art.rip", 3}, {"c/art.png", 6}};
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string output;
    std::vector<std::pair<std::string, int>> pictures;  // and their colours
  } cases[] = {
      {{"a/ONE.RIP", "a/two.rip", "b/three"},
       0,
       "",
       {{"a/ONE.png", 4}, {"a/two.png", 1}, {"b/three.png", 2}}},
      {{"-o", "out/", "a/ONE.RIP", "b/three", "--", "-dash.rip"},
       0,
       "",
       {{"out/-dash.png", 14}, {"out/ONE.png", 4}, {"out/three.png", 2}}},
      {{"a/ONE.RIP", "-o", "out/"}, 0, "", {{"out/ONE.png", 4}}},
      // Found in any case of its name, and its picture named as it was given.
      {{"a/one.rip", "b/three", "-o", "out/"}, 0, "", {{"out/one.png", 4}, {"out/three.png", 2}}},
      {{"a/ONE.RIP", "missing.rip", "b/three", "-oout/"},
       1,
       "quorval-view: missing.rip: cannot open: No such file or directory\n",
       {{"out/ONE.png", 4}, {"out/three.png", 2}}},
      {{"a/two.rip", "b/three", "-o", "none/"},
       1,
       "quorval-view: none/two.png: cannot write: No such file or directory\n"
       "quorval-view: none/three.png: cannot write: No such file or directory\n",
       {}},
      {{"-o", "out/", "a/ONE.RIP", "b/ONE.RIP", "b/three"},
       1,
       "quorval-view: out/ONE.png: is also the picture of a/ONE.RIP: b/ONE.RIP is not drawn "
       "over it\n",
       {{"out/ONE.png", 4}, {"out/three.png", 2}}},
      {{"c/art.rip", "c/art.png", "a/two.rip"},
       1,
       "quorval-view: c/art.png: is also the RIP file c/art.png: c/art.rip is not drawn over it\n"
       "quorval-view: c/art.png: is the RIP file itself: -o must name another file for the "
       "picture\n",
       {{"a/two.png", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    TempTree tree;
    for (const char* folder : {"a", "b", "c", "out"}) tree.make_directory(folder);
    for (const auto& [name, colour] : files) {
      tree.write(name, "!|S010" + std::string(1, "0123456789ABCDEF"[colour]) + "|B0A0K0T0T\r\n");
    }
    const ProgramResult run = view(tree, c.arguments);
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_EQ(run.output, c.output);
    // The RIP file named as a picture is one in every case, and stays as it was.
    std::vector<std::string> expected{"c/art.png"};
    EXPECT_EQ(tree.read("c/art.png"), "!|S0106|B0A0K0T0T\r\n");
    for (const auto& [picture, colour] : c.pictures) {
      expected.push_back(picture);
      EXPECT_EQ(png_in(tree, picture).at(10, 21), colour) << picture;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pictures_in(tree), expected);
  }
}

// A RIP file piped in: the picture goes where -o says, and warnings name standard input.
TEST(ViewProgram, ReadsStandardInput) {
  TempTree tree;
  tree.write("piped", "!|c0F\r\n!|@HZ10Harbour Light\r\n");
  const std::string piped = tree.path("piped");
  testing::ProgramRun run{tree.root(), {"-", "-o", "out.png"}, [piped] {
                            const int fd = open(piped.c_str(), O_RDONLY);
                            if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
                          }};
  run.program = QUORVAL_VIEW_BINARY;
  const ProgramResult result = testing::run_quorval(run);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors,
            "quorval-view: (standard input):2: text \"Harbour Light\" clipped at the screen's "
            "right edge\n");
  EXPECT_EQ(png_in(tree, "out.png").width, 640);
}

// The user nobody, for a run as root: root may write any folder.
void become_nobody() {
  constexpr uid_t kNobody = 65534;
  if (geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
    _exit(126);
  }
}

// A target whose folder takes no new file: the folder is named, not the target.
TEST(ViewProgram, AFolderThatTakesNoNewFileIsNamed) {
  TempTree tree;
  tree.make_directory("locked");
  tree.write("locked/old.png", "an older picture");
  tree.write("a.rip", "!|#\r\n");
  std::filesystem::permissions(tree.root(), std::filesystem::perms::all);
  std::filesystem::permissions(tree.path("a.rip"), std::filesystem::perms::all);
  std::filesystem::permissions(tree.path("locked"), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
  const struct {
    std::string target;
    std::string output;
  } cases[] = {
      {"locked/new.png", "quorval-view: locked: cannot write: Permission denied\n"},
      {"locked/old.png", "quorval-view: locked: cannot write: Permission denied\n"},
      {"locked", "quorval-view: locked: cannot write: Is a directory\n"},
  };
  for (const auto& c : cases) {
    testing::ProgramRun run{tree.root(), {"a.rip", "-o", c.target}, become_nobody};
    run.program = QUORVAL_VIEW_BINARY;
    const ProgramResult result = testing::run_quorval(run);
    if (result.exit_status == 126) GTEST_SKIP() << "root could not become the user nobody";
    if (result.exit_status == 127) GTEST_SKIP() << "the user nobody cannot reach the program";
    EXPECT_EQ(result.exit_status, 1) << c.target;
    EXPECT_EQ(result.errors, c.output);
  }
  EXPECT_EQ(tree.read("locked/old.png"), "an older picture");
  EXPECT_EQ(names_in(tree, "locked"), std::vector<std::string>{"old.png"});
}

TEST(ViewProgram, WarnsOnStandardErrorWithTheLineAndStillWrites) {
  TempTree tree;
  const struct {
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {"!|c0F\r\n!|@HZ10Harbour Light\r\n",
       {"t.rip:2: text \"Harbour Light\" clipped at the screen's right edge"}},
      // A viewport cuts text and graphics as the author meant, and as the terminals do.
      {"!|v0A0A100M|Y00000200|@0000Wide words\r\n!|L00002020|C0808ZZ\r\n", {}},
      {"!|c0F\r\n!|@HZ10\x1b[31m\r\n",
       {"t.rip:2: text \"\\x1b[31m\" clipped at the screen's right edge"}},
      {"!|1Z00001010|1Y0000\r\n!|1Z00001010\r\n",
       {"t.rip:1: |1Z skipped: the preview does not draw it (and 2 more like it)"}},
      // A window of 5 x 2 cells with wrap on, and one of 88 x 2 with wrap off.
      {"!|w0000040110\r\nabcdefg\r\nxy\r\nz\r\n",
       {"t.rip:2: 1 line wrapped at the text window's right edge (first at line 2)",
        "t.rip:2: 2 lines scrolled out of the top of the text window (first at line 2)"}},
      {"!|w00002F0103\r\none\r\ntwo\r\nthree\r\nfour\r\n",
       {"t.rip:3: 2 lines written over in the text window's bottom row (first at line 3)"}},
      {"@NOPAUSE@\r\nart @CLS@ and a@b.c@ mail\r\n",
       {"t.rip:1: \"@NOPAUSE@\" shown as text unless the board interprets it (and 1 more like "
        "it)"}},
  };
  for (const auto& c : cases) {
    tree.write("t.rip", c.file);
    const ProgramResult run = view(tree, {"t.rip"});
    EXPECT_EQ(run.exit_status, 0);
    std::string expected;
    for (const std::string& line : c.lines) expected += "quorval-view: " + line + "\n";
    EXPECT_EQ(run.output, expected) << c.file;
    EXPECT_TRUE(tree.exists("t.png"));
  }
}

// The sysop's font files, named by --fonts or by QUORVAL_FONTS, draw their fonts; the others
// are drawn by stand-ins, each said once; a file that cannot be read is said, and the picture
// is still written.
TEST(ViewProgram, FontFilesFromTheOptionOrTheEnvironment) {
  TempTree tree;
  // Font 10's 'A': one stroke along the baseline, 20 units long.
  tree.write("fonts/bold.chr",
             testing::chr_file(8, -2, 'A', {{24, {{false, 0, 0}, {true, 20, 0}}}}));
  tree.write("fonts/TRIP.CHR", "not a font");
  // Font 10 at size 4 at (100, 100) and (100, 120); then font 3.
  tree.write("t.rip", "!|c0F|Y0A000400|@2S2SA\r\n!|@2S3CA\r\n!|Y03000100|@0A0AA\r\n");
  const std::string stand_in = " drawn with a stand-in; --fonts DIR draws it as terminals do\n";
  const std::string sans = "quorval-view: t.rip:3: font 3 (SANS.CHR)" + stand_in;
  const std::string bad =
      "quorval-view: fonts/TRIP.CHR: not a BGI font file (no header); font 1 "
      "drawn with a stand-in\n";
  const struct {
    std::vector<std::string> command;
    bool from_file;
    std::string output;
  } cases[] = {
      {{QUORVAL_VIEW_BINARY, "t.rip"},
       false,
       "quorval-view: t.rip:1: font 10 (BOLD.CHR)" + stand_in + sans},
      {{QUORVAL_VIEW_BINARY, "--fonts", "fonts", "t.rip"}, true, bad + sans},
      {{QUORVAL_VIEW_BINARY, "--fonts=fonts", "t.rip"}, true, bad + sans},
      {{"env", "QUORVAL_FONTS=fonts", QUORVAL_VIEW_BINARY, "t.rip"}, true, bad + sans},
      {{"env", "QUORVAL_FONTS=elsewhere", QUORVAL_VIEW_BINARY, "--fonts", "fonts", "t.rip"},
       true,
       bad + sans},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command));
    std::filesystem::remove(tree.path("t.png"));
    const ProgramResult run = run_command(c.command, tree.root());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, c.output);
    const Png png = png_in(tree, "t.png");
    if (png.pixels.empty()) continue;
    // The file's A is a stroke along its baseline, 10 below the text's top; the stand-in's
    // letters have the real font's heights, and their baseline lies 60 below it.
    int strokes = 0;
    int elsewhere = 0;
    for (int y = 90; y < 180; ++y) {
      for (int x = 90; x < 160; ++x) {
        const bool on_stroke = (y == 110 || y == 130) && x >= 100 && x <= 120;
        (on_stroke ? strokes : elsewhere) += png.at(x, y) != 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(strokes == 42 && elsewhere == 0, c.from_file) << strokes << " " << elsewhere;
  }
}

// A run whose standard error goes to a file, so that no amount of it can make the run wait on
// a full pipe, with the hook's limits; the errors are in the tree's file "errors".
ProgramResult view_logged(const TempTree& tree, std::vector<std::string> arguments,
                          std::function<void()> hook = {}) {
  const std::string errors = tree.path("errors");
  testing::ProgramRun run{tree.root(), std::move(arguments), [errors, hook] {
                            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
                            if (hook) hook();
                          }};
  run.program = QUORVAL_VIEW_BINARY;
  return testing::run_quorval(run);
}

void limit(int resource, rlim_t value) {
  const rlimit bound{value, value};
  if (setrlimit(resource, &bound) != 0) _exit(126);
}

// A run with standard input reading the tree's file, and standard error in its output.
ProgramResult view_reading(const TempTree& tree, std::vector<std::string> arguments,
                           const std::string& input) {
  const std::string path = tree.path(input);
  testing::ProgramRun run{
      tree.root(), std::move(arguments), [path] {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
          _exit(126);
        }
      }};
  run.program = QUORVAL_VIEW_BINARY;
  return testing::run_quorval(run);
}

// The picture never replaces the RIP file it is drawn from, by any name, nor the file that
// standard input reads.
TEST(ViewProgram, RefusesToWriteOverTheRipFile) {
  TempTree tree;
  tree.make_directory("art");
  const std::string rip = "!|S0104|B0A0K0T0T\r\n";
  tree.write("art/menu.png", rip);
  tree.write("art/menu.rip", rip);
  std::filesystem::create_hard_link(tree.path("art/menu.rip"), tree.path("art/linked"));
  std::filesystem::create_symlink("menu.rip", tree.path("art/symbolic"));
  const struct {
    std::vector<std::string> arguments;
    std::string named;
    std::string standard_input;  // the tree's file that standard input reads
  } cases[] = {
      {{"art/menu.png"}, "art/menu.png", "art/menu.png"},
      {{"art/menu.rip", "-o", "art/menu.rip"}, "art/menu.rip", "art/menu.png"},
      {{"art/menu.rip", "-o", "./art/../art/menu.rip"}, "./art/../art/menu.rip", "art/menu.png"},
      {{"art/menu.rip", "-oart/linked"}, "art/linked", "art/menu.png"},
      {{"-", "-o", "art/menu.rip"}, "art/menu.rip", "art/menu.rip"},
      {{"-", "-o", "art/linked"}, "art/linked", "art/menu.rip"},
      {{"-", "-oart/symbolic"}, "art/symbolic", "art/menu.rip"},
      {{"-", "-o", "art/menu.png"}, "art/menu.png", "art/menu.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ProgramResult run = view_reading(tree, c.arguments, c.standard_input);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, "quorval-view: " + c.named +
                              ": is the RIP file itself: -o must name another file for the "
                              "picture\n");
  }
  EXPECT_EQ(tree.read("art/menu.png"), rip);
  EXPECT_EQ(tree.read("art/menu.rip"), rip);
  EXPECT_EQ(names_in(tree, "art"),
            (std::vector<std::string>{"linked", "menu.png", "menu.rip", "symbolic"}));
}

// Every byte of a name, a path or a value that a message repeats reaches the terminal as text:
// control bytes, and bytes that are not UTF-8, show as \xNN.
TEST(ViewProgram, NamesAndValuesInMessagesAreEscaped) {
  TempTree tree;
  tree.write("a.rip", "!|#\r\n");
  tree.write("b\x07\xff.rip", "!|c0F\r\n!|@HZ10Harbour Light\r\n");
  const std::string no_folder = ": cannot read the folder: No such file or directory; ";
  const struct {
    std::vector<std::string> command;
    int status;
    std::string output;
  } cases[] = {
      {{QUORVAL_VIEW_BINARY, "a\x1b[2J.rip"},
       1,
       "quorval-view: a\\x1b[2J.rip: cannot open: No such file or directory\n"},
      {{QUORVAL_VIEW_BINARY, "line\nbreak\r.rip"},
       1,
       "quorval-view: line\\x0abreak\\x0d.rip: cannot open: No such file or directory\n"},
      {{QUORVAL_VIEW_BINARY, "Caf\xc3\xa9.rip"},
       1,
       "quorval-view: Caf\xc3\xa9.rip: cannot open: No such file or directory\n"},
      {{QUORVAL_VIEW_BINARY, "b\x07\xff.rip"},
       0,
       "quorval-view: b\\x07\\xff.rip:2: text \"Harbour Light\" clipped at the screen's right "
       "edge\n"},
      {{QUORVAL_VIEW_BINARY, "a.rip", "--fonts", "f\x1b]0;t\x07"},
       0,
       "quorval-view: f\\x1b]0;t\\x07" + no_folder + "fonts 1 to 10 drawn with stand-ins\n"},
      {{"env",
        "QUORVAL_FONTS=e\x9b"
        "2J",
        QUORVAL_VIEW_BINARY, "a.rip"},
       0,
       "quorval-view: e\\x9b"
       "2J" +
           no_folder + "fonts 1 to 10 drawn with stand-ins\n"},
      {{QUORVAL_VIEW_BINARY, "a.rip", "--icons=i\x1b[5m"},
       0,
       "quorval-view: i\\x1b[5m" + no_folder + "icons not drawn\n"},
      {{QUORVAL_VIEW_BINARY, "a.rip", "-o", "o\x1b[1m/a.png"},
       1,
       "quorval-view: o\\x1b[1m/a.png: cannot write: No such file or directory\n"},
      {{QUORVAL_VIEW_BINARY, "a.rip", "--scale", "\x1b[31m"},
       2,
       "quorval-view: --scale takes a whole number from 1 to 8, not \"\\x1b[31m\"\n" +
           std::string(kUsage)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command));
    const ProgramResult run = run_command(c.command, tree.root());
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_EQ(run.output, c.output);
  }
}

// A FIFO and a device are written into, never replaced; -o - is standard output.
TEST(ViewProgram, WritesIntoADeviceAFifoOrStandardOutput) {
  TempTree tree;
  tree.write("a.rip", "!|S0104|B0A0K0T0T\r\n");
  const ProgramResult out = view_logged(tree, {"a.rip", "-o", "-"});
  EXPECT_EQ(out.exit_status, 0);
  PngImage image;
  EXPECT_TRUE(decode_png(out.output, image));
  EXPECT_EQ(image.indices.at(20 * 640 + 10), 4);

  ASSERT_EQ(mkfifo(tree.path("pipe").c_str(), 0644), 0);
  const std::string fifo = tree.path("pipe");
  // The FIFO's reader: a child that copies it to a file.
  const pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    const int in = open(fifo.c_str(), O_RDONLY);
    const int copy = open((fifo + ".got").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[4096];
    ssize_t got;
    while (in >= 0 && copy >= 0 && (got = read(in, buffer, sizeof buffer)) > 0) {
      if (write(copy, buffer, static_cast<std::size_t>(got)) != got) _exit(1);
    }
    _exit(0);
  }
  const ProgramResult into_fifo = view_logged(tree, {"a.rip", "-o", "pipe"});
  testing::wait_for_child(reader);
  EXPECT_EQ(into_fifo.exit_status, 0) << tree.read("errors");
  EXPECT_TRUE(std::filesystem::is_fifo(tree.path("pipe")));
  EXPECT_TRUE(decode_png(tree.read("pipe.got"), image));

  // A device that takes nothing: the failure is the device's own, not a rename's.
  const ProgramResult full = view_logged(tree, {"a.rip", "-o", "/dev/full"});
  EXPECT_EQ(full.exit_status, 1);
  EXPECT_EQ(tree.read("errors"),
            "quorval-view: /dev/full: cannot write: No space left on device\n");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_EQ(names_in(tree), (std::vector<std::string>{"a.rip", "errors", "pipe", "pipe.got"}));
}

// A file-size limit is a write failure like any other: the old picture stays, nothing else
// is left.
TEST(ViewProgram, AFileSizeLimitFailsTheWriteAndLeavesNoTemporaryFile) {
  TempTree tree;
  tree.write("a.rip", "!|S0104|B0A0K0T0T\r\n");
  tree.write("a.png", "an older picture");
  const ProgramResult run =
      view_logged(tree, {"a.rip", "--scale", "2"}, [] { limit(RLIMIT_FSIZE, 200); });
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.end_signal, 0);
  EXPECT_EQ(tree.read("errors"), "quorval-view: a.png: cannot write: File too large\n");
  EXPECT_EQ(tree.read("a.png"), "an older picture");
  EXPECT_EQ(names_in(tree), (std::vector<std::string>{"a.png", "a.rip", "errors"}));
}

// The temporary file is named within the target's own length, so a target name of the
// longest length a folder takes still works.
TEST(ViewProgram, TargetsOfTheLongestNamesAreWritten) {
  TempTree tree;
  tree.write("a.rip", "!|#\r\n");
  for (const std::size_t length : {249u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".png";
    const ProgramResult run = view(tree, {"a.rip", "-o", name});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_TRUE(tree.exists(name)) << length;
  }
  EXPECT_EQ(names_in(tree).size(), 3u);
}

// A termination signal during the write removes the temporary file and ends the run by the
// signal. The run is stopped as soon as it makes its temporary file, so that the signal
// comes while the picture is being written.
TEST(ViewProgram, ATerminationSignalDuringTheWriteLeavesNoTemporaryFile) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    TempTree tree;
    tree.make_directory("out");
    tree.write("a.rip", "!|S0104|B0A0K0T0T\r\n");
    tree.write("out/a.png", "an older picture");
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, tree.path("out").c_str(), IN_CREATE), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null_fd = open("/dev/null", O_RDWR);
      dup2(null_fd, STDERR_FILENO);
      testing::exec_child(
          tree.root(), {},
          {QUORVAL_VIEW_BINARY, "a.rip", "--scale", "8", "--aspect", "-o", "out/a.png"}, false);
    }
    alignas(inotify_event) char event[sizeof(inotify_event) + 256];
    const bool created = read(watch, event, sizeof event) > 0;
    kill(child, SIGSTOP);
    close(watch);
    const std::vector<std::string> during = names_in(tree, "out");
    kill(child, signal_number);
    kill(child, SIGCONT);
    const testing::ChildEnd end = testing::wait_for_child(child);
    ASSERT_TRUE(created);
    EXPECT_EQ(during.size(), 2u) << "the temporary file was there while the run was stopped";
    EXPECT_EQ(end.end_signal, signal_number);
    EXPECT_EQ(names_in(tree, "out"), std::vector<std::string>{"a.png"});
    EXPECT_EQ(tree.read("out/a.png"), "an older picture");
  }
}

// What is read is bounded: a larger file, or a stream that does not end, fails at once.
TEST(ViewProgram, InputPastTheBoundFailsAtOnce) {
  TempTree tree;
  {
    std::ofstream large(tree.path("large.rip"), std::ios::binary);
    large.seekp((32 << 20), std::ios::beg);
    large.put('\n');
  }
  const struct {
    std::string input, shown;
  } cases[] = {{"large.rip", "large.rip"}, {"/dev/zero", "/dev/zero"}};
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult run = view(tree, {c.input, "-o", "out.png"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, "quorval-view: " + c.shown +
                              ": cannot read: larger than 32 MiB, the most a RIP file may hold\n");
  }
  EXPECT_FALSE(tree.exists("out.png"));
}

// The largest input costs little more memory than itself, from a file or a pipe; memory that
// runs out is reported, not a crash.
TEST(ViewProgram, MemoryStaysNearTheInputsSizeAndItsLackIsReported) {
  if (testing::sanitized()) GTEST_SKIP() << "the sanitizers hold memory of their own";
  TempTree tree;
  // Made by a child, so that this process stays small: a forked child's peak counts what it
  // held before it became the program.
  const std::string large = tree.path("large.rip");
  const std::size_t size = (32 << 20) - 16;
  if (const pid_t maker = fork(); maker == 0) {
    std::string lines;
    while (lines.size() + 7 <= size) lines += "!|c0F\r\n";
    std::ofstream(large, std::ios::binary) << lines;
    _exit(0);
  } else {
    ASSERT_GT(maker, 0);
    testing::wait_for_child(maker);
  }
  for (const bool piped : {false, true}) {
    SCOPED_TRACE(piped ? "piped" : "a file");
    const ProgramResult run = view_logged(tree, {piped ? "-" : "large.rip", "-o", "out.png"}, [=] {
      if (piped) {
        const int fd = open(large.c_str(), O_RDONLY);
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
      }
    });
    EXPECT_EQ(run.exit_status, 0) << tree.read("errors");
    EXPECT_LT(run.peak_kib, static_cast<long>(size / 1024 + 8 * 1024));
  }
  // The file that memory did not hold is named, and the next one is still drawn.
  tree.write("small.rip", "!|S0104|B0A0K0T0T\r\n");
  const ProgramResult starved =
      view_logged(tree, {"large.rip", "small.rip"}, [] { limit(RLIMIT_AS, 24 << 20); });
  EXPECT_EQ(starved.exit_status, 1);
  EXPECT_EQ(tree.read("errors"), "quorval-view: large.rip: out of memory\n");
  EXPECT_FALSE(tree.exists("large.png"));
  EXPECT_EQ(png_in(tree, "small.png").at(10, 21), 4);
}

// The sysop names the icon folder once, in the environment, or for one run with --icons.
TEST(ViewProgram, IconsComeFromTheFolderTheOptionOrTheEnvironmentNames) {
  TempTree tree;
  tree.make_directory("icons");
  tree.make_directory("other");
  // One pixel each: colour 12 in one folder, colour 10 in the other.
  tree.write("icons/dot.icn", std::string("\0\0\0\0\x80\x80\0\0", 8));
  tree.write("other/DOT.ICN", std::string("\0\0\0\0\x80\0\x80\0", 8));
  tree.write("a.rip", "!|1I0A0A00000DOT\r\n");
  const struct {
    std::vector<std::string> arguments;
    int colour;
    std::string output;
  } cases[] = {
      {{"env", "-u", "QUORVAL_ICONS", QUORVAL_VIEW_BINARY, "a.rip"},
       0,
       "quorval-view: a.rip:1: icon DOT.ICN not drawn; --icons DIR draws it as terminals do\n"},
      {{"env", "-u", "QUORVAL_ICONS", QUORVAL_VIEW_BINARY, "a.rip", "--icons", "icons"}, 12, ""},
      {{"env", "QUORVAL_ICONS=other", QUORVAL_VIEW_BINARY, "a.rip"}, 10, ""},
      {{"env", "QUORVAL_ICONS=other", QUORVAL_VIEW_BINARY, "--icons", "icons", "a.rip"}, 12, ""},
      {{"env", "QUORVAL_ICONS=other", QUORVAL_VIEW_BINARY, "--icons=none", "a.rip"},
       0,
       "quorval-view: none: cannot read the folder: No such file or directory; icons not drawn\n"
       "quorval-view: a.rip:1: icon DOT.ICN not drawn; --icons DIR draws it as terminals do\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = run_command(c.arguments, tree.root());
    EXPECT_EQ(run.exit_status, 0) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(png_in(tree, "a.png").at(10, 10), c.colour) << ::testing::PrintToString(c.arguments);
  }
}

// Text in a stroked font far longer than the screen is drawn only as far as it can show, so a
// line of millions of letters still draws within an address space of 64 MiB.
TEST(ViewProgram, TextFarPastTheScreenIsDrawnInBoundedMemory) {
  if (testing::sanitized()) GTEST_SKIP() << "the sanitizers reserve more address space";
  TempTree tree;
  for (const char* direction : {"00", "01"}) {
    SCOPED_TRACE(direction);
    tree.write("long.rip", "!|Y01" + std::string(direction) + "00|@0000" +
                               std::string(4'000'000, 'W') + "\r\n");
    // Standard error goes to a file, so that a warning of any length could not make the run
    // wait on a full pipe.
    const std::string errors = tree.path("errors");
    testing::ProgramRun run{tree.root(), {"long.rip"}, [errors] {
                              const int fd =
                                  open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                              if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
                              const rlimit limit{64 << 20, 64 << 20};
                              setrlimit(RLIMIT_AS, &limit);
                            }};
    run.program = QUORVAL_VIEW_BINARY;
    const ProgramResult result = testing::run_quorval(run);
    EXPECT_EQ(result.exit_status, 0);
    // A vertical text ends where it is placed and starts below it, off the screen.
    const std::string edge = direction[1] == '0' ? "right" : "bottom";
    EXPECT_EQ(tree.read("errors"),
              "quorval-view: long.rip:1: font 1 (TRIP.CHR) drawn with a stand-in; --fonts DIR "
              "draws it as terminals do\n"
              "quorval-view: long.rip:1: text \"" +
                  std::string(77, 'W') + "...\" clipped at the screen's " + edge + " edge\n");
    EXPECT_TRUE(tree.exists("long.png"));
  }
}

}  // namespace
}  // namespace quorval::view
