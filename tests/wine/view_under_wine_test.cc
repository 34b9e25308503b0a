// The Windows viewer, quorval-view.exe, run under Wine from here beside the Linux build: the same
// pictures, Windows names and drives, and the failures a sysop meets. scripts/windows.sh names
// the Windows build it made; without one, or without Wine, every case is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/chr_file.h"
#include "support/program_run.h"
#include "support/pty_screen.h"
#include "support/temp_tree.h"
#include "view/png_file.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::TempTree;

const std::string kWindowsProgram = QUORVAL_WINDOWS_PROGRAM;
const std::string kWine = QUORVAL_WINE;
const std::string kReferences = QUORVAL_REFERENCE_DIR;

class ViewUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kWindowsProgram.empty() || !fs::exists(viewer())) {
      GTEST_SKIP() << "no Windows build named (scripts/windows.sh builds one and runs these)";
    }
    if (kWine.empty()) GTEST_SKIP() << "Wine is not installed (Debian's wine64)";
    setenv("WINEPREFIX", prefix().c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    const std::string server = (fs::path(kWine).parent_path() / "wineserver").string();
    const std::string start = "'" + server + "' -p10 </dev/null >/dev/null 2>&1; '" + kWine +
                              "' wineboot </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(start.c_str()), 0) << start;
  }

  static std::string viewer() {
    return (fs::path(kWindowsProgram).parent_path() / "quorval-view.exe").string();
  }
  // The Windows build's own prefix, which its test suite has made already.
  static std::string prefix() {
    return (fs::path(kWindowsProgram).parent_path() / "wine").string();
  }

  // quorval-view.exe under Wine, or the Linux build, in the tree's root.
  static ProgramResult windows(const TempTree& tree, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), viewer());
    testing::ProgramRun run{tree.root(), std::move(arguments), {}};
    run.program = kWine;
    return testing::run_quorval(run);
  }
  static ProgramResult linux(const TempTree& tree, std::vector<std::string> arguments) {
    testing::ProgramRun run{tree.root(), std::move(arguments), {}};
    run.program = QUORVAL_VIEW_BINARY;
    return testing::run_quorval(run);
  }
};

// Standard error is text on Windows: its lines end in CR LF.
std::string without_crs(std::string text) {
  std::erase(text, '\r');
  return text;
}

view::PngImage decoded(const TempTree& tree, const std::string& name) {
  view::PngImage image;
  EXPECT_TRUE(view::decode_png(tree.read(name), image)) << name;
  return image;
}

// Each border as both terminals drew it: the Windows build's PNG holds the Linux build's palette
// and pixels.
TEST_F(ViewUnderWine, TheReferencesAsTheLinuxBuildDrawsThem) {
  TempTree tree;
  for (const char* name : {"screen1-border1", "screen1-border2", "screen1-border3",
                           "screen2-border1", "screen2-border2", "screen2-border3"}) {
    SCOPED_TRACE(name);
    fs::copy_file(kReferences + "/" + name + ".rip", tree.path(std::string(name) + ".rip"));
    const ProgramResult on_linux = linux(tree, {std::string(name) + ".rip", "-o", "linux.png"});
    const ProgramResult on_windows =
        windows(tree, {std::string(name) + ".rip", "-o", "windows.png"});
    ASSERT_EQ(on_linux.exit_status, 0) << on_linux.errors;
    ASSERT_EQ(on_windows.exit_status, 0) << on_windows.errors;
    EXPECT_EQ(without_crs(on_windows.errors), on_linux.errors);
    const view::PngImage expected = decoded(tree, "linux.png");
    const view::PngImage got = decoded(tree, "windows.png");
    EXPECT_EQ(got.width, 640);
    EXPECT_EQ(got.height, 350);
    EXPECT_EQ(got.palette, expected.palette);
    EXPECT_TRUE(got.indices == expected.indices);
  }
}

// Names in any case and with either separator; drives of their own for the fonts and icons.
TEST_F(ViewUnderWine, WindowsNamesAndFontAndIconFoldersOnOtherDrives) {
  TempTree tree;
  tree.make_directory("art");
  // Font 10's 'A': one stroke along the baseline, 20 units long.
  tree.write("fonts/BOLD.CHR",
             testing::chr_file(8, -2, 'A', {{24, {{false, 0, 0}, {true, 20, 0}}}}));
  tree.write("art/menu.rip", "!|c0F|Y0A000400|@2S2SA\r\n");
  const ProgramResult cased = windows(tree, {"ART\\MENU.RIP", "-o", "Art/Cased.png"});
  EXPECT_EQ(cased.exit_status, 0) << cased.errors;
  EXPECT_TRUE(tree.exists("art/Cased.png"));

  // An icon of one pixel in colour 12, at (10,10).
  tree.write("icons/dot.icn", std::string("\0\0\0\0\x80\x80\0\0", 8));
  tree.write("art/icon.rip", "!|1I0A0A00000DOT\r\n");

  // Drives R: and S: are the fonts' and the icons' folders, for this case alone.
  const std::string fonts_drive = prefix() + "/dosdevices/r:";
  const std::string icons_drive = prefix() + "/dosdevices/s:";
  fs::remove(fonts_drive);
  fs::remove(icons_drive);
  fs::create_directory_symlink(tree.path("fonts"), fonts_drive);
  fs::create_directory_symlink(tree.path("icons"), icons_drive);
  const ProgramResult on_windows =
      windows(tree, {"art\\menu.rip", "--fonts", "R:\\", "-o", "windows.png"});
  const ProgramResult without = windows(tree, {"art\\menu.rip", "-o", "stand-in.png"});
  const ProgramResult icon = windows(tree, {"art\\icon.rip", "--icons", "S:"});
  fs::remove(fonts_drive);
  fs::remove(icons_drive);
  EXPECT_EQ(icon.exit_status, 0) << icon.errors;
  EXPECT_EQ(icon.errors, "");
  EXPECT_EQ(decoded(tree, "art/icon.png").indices.at(10 * 640 + 10), 12);
  const ProgramResult on_linux =
      linux(tree, {"art/menu.rip", "--fonts", "fonts", "-o", "linux.png"});
  EXPECT_EQ(on_windows.exit_status, 0) << on_windows.errors;
  EXPECT_EQ(without_crs(on_windows.errors), on_linux.errors);
  EXPECT_NE(without_crs(without.errors), on_linux.errors) << "the stand-in is said";
  const view::PngImage font = decoded(tree, "windows.png");
  EXPECT_TRUE(font.indices == decoded(tree, "linux.png").indices);
  EXPECT_FALSE(font.indices == decoded(tree, "stand-in.png").indices);
}

// What a sysop meets: each failure named with its path, exit status 1, no file left behind
// and the old picture as it was.
TEST_F(ViewUnderWine, FilesThatCannotBeReadOrWritten) {
  TempTree tree;
  tree.write("a.rip", "!|#\r\n");
  tree.write("locked.png", "an older picture");
  chmod(tree.path("locked.png").c_str(), 0444);
  const struct {
    std::vector<std::string> arguments;
    std::string named;
  } cases[] = {
      {{"missing.rip"}, "quorval-view: missing.rip: cannot open: "},
      {{"a.rip", "-o", "locked.png"}, "quorval-view: locked.png: cannot write: "},
      {{"a.rip", "-o", "no\\such\\a.png"}, "quorval-view: no\\such\\a.png: cannot write: "},
      {{"a.rip", "-o", "Q:\\a.png"}, "quorval-view: Q:\\a.png: cannot write: "},
      {{"Q:\\a.rip"}, "quorval-view: Q:\\a.rip: cannot open: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const ProgramResult run = windows(tree, c.arguments);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.errors.starts_with(c.named)) << run.errors;
    EXPECT_TRUE(run.errors.ends_with("\r\n") && run.errors.size() > c.named.size() + 2 &&
                run.errors.find('\n') == run.errors.size() - 1)
        << "the reason, on one line: " << run.errors;
  }
  EXPECT_EQ(tree.read("locked.png"), "an older picture");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(tree.root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.rip", "locked.png"}));
}

// A board's screens in one run, their pictures into a folder named with a backslash, one that
// fails named; and the file that standard input reads is never replaced by the picture.
TEST_F(ViewUnderWine, SeveralFilesAndStandardInputsOwnFile) {
  TempTree tree;
  tree.make_directory("out");
  const std::string bar = "!|S0104|B0A0K0T0T\r\n";
  tree.write("a.rip", bar);
  tree.write("b.rip", bar);
  const ProgramResult several = windows(tree, {"a.rip", "missing.rip", "b.rip", "-o", "out\\"});
  EXPECT_EQ(several.exit_status, 1);
  EXPECT_TRUE(several.errors.starts_with("quorval-view: missing.rip: cannot open: ") &&
              several.errors.find('\n') == several.errors.size() - 1)
      << several.errors;
  for (const char* picture : {"out/a.png", "out/b.png"}) {
    EXPECT_EQ(decoded(tree, picture).indices.at(21 * 640 + 10), 4) << picture;
  }

  const std::string input = tree.path("a.rip");
  testing::ProgramRun run{tree.root(), {viewer(), "-", "-o", "a.rip"}, [input] {
                            const int fd = open(input.c_str(), O_RDONLY);
                            if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
                          }};
  run.program = kWine;
  const ProgramResult own = testing::run_quorval(run);
  EXPECT_EQ(own.exit_status, 1);
  EXPECT_EQ(own.errors,
            "quorval-view: a.rip: is the RIP file itself: -o must name another file for the "
            "picture\r\n");
  EXPECT_EQ(tree.read("a.rip"), bar);
}

// Ctrl-C while the picture is being written: the temporary file goes, the old picture stays,
// and the run ends as Ctrl-C ends a Windows program. The run is held still from the moment its
// temporary file shows until the key is in its console.
TEST_F(ViewUnderWine, ControlCDuringTheWriteLeavesNoTemporaryFile) {
  TempTree tree;
  tree.write("a.rip", "!|S0104|B0A0K0T0T\r\n");
  tree.write("a.png", "an older picture");
  std::vector<std::string> arguments{viewer(), "a.rip", "--scale", "8", "--aspect"};
  testing::ProgramRun run{tree.root(), arguments, {}};
  run.program = kWine;
  const testing::PtyChild child = testing::start_in_pty(run);
  ASSERT_GT(child.pid, 0);
  const auto temporary_shown = [&] {
    for (const auto& entry : fs::directory_iterator(tree.root())) {
      if (entry.path().filename().string().starts_with(".")) return true;
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!temporary_shown() && std::chrono::steady_clock::now() < deadline) {
  }
  kill(child.pid, SIGSTOP);
  const bool shown = temporary_shown();
  ASSERT_EQ(write(child.master, "\x03", 1), 1);
  kill(child.pid, SIGCONT);
  const testing::PtyRun pty = testing::finish_in_pty(child);
  ASSERT_TRUE(shown) << "the temporary file never showed";
  EXPECT_EQ(pty.exit_status, 0xC000013A & 0xFF) << "the status of a run Ctrl-C ended";
  EXPECT_EQ(tree.read("a.png"), "an older picture");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(tree.root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "a.rip"}));
}

}  // namespace
}  // namespace quorval
