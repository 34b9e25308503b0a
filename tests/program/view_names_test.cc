// How quorval-view finds its files by name, as the converter does: the RIP file and the icons in
// any case of their letters by one rule, whatever order the folder lists them in, and a folder
// of icons costs one listing however many names a file gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/board.h"
#include "support/program_run.h"
#include "support/sanitizers.h"
#include "support/temp_tree.h"
#include "view/png_file.h"

namespace quorval::view {
namespace {

using testing::ProgramResult;
using testing::TempTree;

// A bar of the colour from (10,20) to (29,29).
std::string bar(int colour) {
  const char digits[] = "0123456789ABCDEF";
  return std::string("!|S01") + '0' + digits[colour] + "|B0A0K0T0T\r\n";
}

int colour_at(const std::string& png_path, int x, int y) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  if (!read_png(png_path, width, height, pixels)) return -1;
  return pixels[static_cast<std::size_t>(y * width + x)];
}

ProgramResult view_in(const std::string& directory, std::vector<std::string> arguments,
                      std::function<void()> hook = {}) {
  testing::ProgramRun run{directory, std::move(arguments), std::move(hook)};
  run.program = QUORVAL_VIEW_BINARY;
  return testing::run_quorval(run);
}

TEST(ViewNames, TheRipFileTheConverterWroteIsFoundByTheScreensName) {
  testing::Board board;
  board.write_screen("HELLO1.BBS", "Hello\r\n");
  const ProgramResult converted = testing::run_quorval(board.run({"hello1.bbs"}));
  ASSERT_EQ(converted.exit_status, 0) << converted.errors;
  ASSERT_TRUE(board.tree.exists("screens/HELLO1.RIP"));
  const ProgramResult viewed = view_in(board.tree.path("screens"), {"hello1.rip"});
  EXPECT_EQ(viewed.exit_status, 0) << viewed.errors;
  // Its messages name the file found; the picture goes beside it, by the name it was given.
  EXPECT_TRUE(viewed.errors.starts_with("quorval-view: HELLO1.RIP:")) << viewed.errors;
  EXPECT_TRUE(board.tree.exists("screens/hello1.png"));
  // The file found is the one the picture may not replace.
  const std::string rip = board.tree.read("screens/HELLO1.RIP");
  const ProgramResult over =
      view_in(board.tree.path("screens"), {"hello1.rip", "-o", "HELLO1.RIP"});
  EXPECT_EQ(over.exit_status, 1) << over.errors;
  EXPECT_EQ(board.tree.read("screens/HELLO1.RIP"), rip);
}

// Each file a bar of its own colour: the picture shows which one was read.
TEST(ViewNames, ANameInAnyCaseTakesTheExactEntryElseTheSmallestInByteOrder) {
  const struct {
    std::string name;
    std::vector<std::pair<std::string, int>> files;  // in the order they are made
    std::string argument;
    int colour;  // of the file drawn
    std::string errors;
  } cases[] = {
      {"the one match", {{"HELLO1.RIP", 4}}, "hello1.rip", 4, ""},
      {"as written, among others", {{"HELLO1.RIP", 4}, {"hello1.rip", 2}}, "hello1.rip", 2, ""},
      {"the upper-case spelling, made first",
       {{"HELLO1.RIP", 4}, {"Hello1.rip", 2}},
       "hello1.Rip",
       4,
       ""},
      {"the upper-case spelling, made last",
       {{"Hello1.rip", 2}, {"HELLO1.RIP", 4}},
       "hello1.Rip",
       4,
       ""},
      {"the smallest of mixed spellings",
       {{"hEllo1.rip", 2}, {"HeLLO1.rip", 4}},
       "hello1.RIP",
       4,
       ""},
      {"each folder of the path", {{"ART/Menus/MAIN.RIP", 4}}, "art/menus/main.rip", 4, ""},
      {"no match",
       {{"HELLO2.RIP", 4}},
       "hello1.rip",
       -1,
       "quorval-view: hello1.rip: cannot open: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    for (const auto& [path, colour] : c.files) {
      for (std::size_t slash = path.find('/'); slash != std::string::npos;
           slash = path.find('/', slash + 1)) {
        if (!tree.exists(path.substr(0, slash))) tree.make_directory(path.substr(0, slash));
      }
      tree.write(path, bar(colour));
    }
    const ProgramResult run = view_in(tree.root(), {c.argument, "-o", "out.png"});
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.exit_status, c.errors.empty() ? 0 : 1);
    EXPECT_EQ(colour_at(tree.path("out.png"), 15, 25), c.colour);
  }
}

// A 2-byte f.icn beside the real F.ICN: the icon drawn is F.ICN, made before or after it.
TEST(ViewNames, AnIconInTwoSpellingsIsAlwaysTheUpperCaseOne) {
  const std::string dot("\0\0\0\0\x80\x80\0\0", 8);  // one pixel of colour 12
  for (const bool upper_first : {true, false}) {
    SCOPED_TRACE(upper_first ? "F.ICN made first" : "f.icn made first");
    TempTree tree;
    tree.make_directory("icons");
    if (upper_first) tree.write("icons/F.ICN", dot);
    tree.write("icons/f.icn", "\0\0");
    if (!upper_first) tree.write("icons/F.ICN", dot);
    tree.write("a.rip", "!|1I0A0A00000f\r\n");
    const ProgramResult run = view_in(tree.root(), {"a.rip", "--icons", "icons"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(colour_at(tree.path("a.png"), 10, 10), 12);
  }
}

// Made by a child, so that this process stays small: a forked child's peak counts what it held
// before it became the program.
void write_in_child(const std::string& path, const std::function<std::string()>& bytes) {
  if (const pid_t maker = fork(); maker == 0) {
    std::ofstream(path, std::ios::binary) << bytes();
    _exit(0);
  } else {
    ASSERT_GT(maker, 0);
    testing::wait_for_child(maker);
  }
}

// |1I lines of distinct names, none of them in the folder, to about size bytes.
std::string distinct_icon_names(std::size_t size) {
  std::string lines;
  for (unsigned n = 0; lines.size() < size; ++n) {
    lines += "!|1I000000000N" + std::to_string(n) + "|1I000000000M" + std::to_string(n) + "\r\n";
  }
  return lines;
}

// Each name is looked for in an index of the folder, listed once: 1 MB of distinct names beside
// 1,000 icons take well under the 2 s a MB allowed (processor time, so that a loaded machine
// does not fail it); and 30 MB of them stay within the file's size and 8 MiB.
TEST(ViewNames, DistinctIconNamesCostNeitherAListingEachNorTheirMemory) {
  TempTree tree;
  tree.make_directory("icons");
  const std::string dot("\0\0\0\0\x80\x80\0\0", 8);
  for (int i = 0; i < 1000; ++i) tree.write("icons/I" + std::to_string(i) + ".ICN", dot);
  const std::string errors = tree.path("errors");
  const auto logged = [errors] {
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
  };
  write_in_child(tree.path("names.rip"), [] { return distinct_icon_names(1 << 20); });
  const double allowed = testing::sanitized() ? 20.0 : 2.0;
  const ProgramResult timed = view_in(tree.root(), {"names.rip", "--icons", "icons"}, logged);
  EXPECT_EQ(timed.exit_status, 0) << tree.read("errors");
  EXPECT_LT(timed.cpu_seconds, allowed);
  EXPECT_NE(tree.read("errors").find("icon N0.ICN not found in icons; not drawn (and "),
            std::string::npos)
      << tree.read("errors");

  if (testing::sanitized()) return;  // the sanitizers hold memory of their own
  constexpr std::size_t kSize = 30u << 20;
  write_in_child(tree.path("names.rip"), [] { return distinct_icon_names(kSize); });
  for (const bool with_folder : {true, false}) {
    SCOPED_TRACE(with_folder ? "with the folder" : "without a folder");
    std::vector<std::string> arguments = {"names.rip"};
    if (with_folder) arguments.insert(arguments.end(), {"--icons", "icons"});
    const ProgramResult run = view_in(tree.root(), arguments, logged);
    EXPECT_EQ(run.exit_status, 0) << tree.read("errors");
    EXPECT_LT(run.peak_kib, static_cast<long>(kSize / 1024 + 8 * 1024));
  }
}

}  // namespace
}  // namespace quorval::view
