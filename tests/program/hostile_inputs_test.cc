// The viewer under hostile input, as an attacker makes it: each file drawn by the real program
// within a bound of processor time (so that a loaded machine does not fail it) and of memory.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/chr_file.h"
#include "support/program_run.h"
#include "support/sanitizers.h"
#include "support/temp_tree.h"

namespace quorval::view {
namespace {

using testing::ChrGlyph;
using testing::ProgramResult;
using testing::TempTree;

constexpr std::size_t kMegabyte = 1 << 20;

// Lines of `line` after `first` up to `size` bytes, written as they are made, so that the test
// itself stays small.
void write_repeated(const TempTree& tree, const std::string& name, const std::string& first,
                    const std::string& line, std::size_t size) {
  std::ofstream out(tree.path(name), std::ios::binary);
  out << first;
  for (std::size_t written = first.size(); written < size; written += line.size()) out << line;
}

// An icon as large as the screen, its four planes in stripes.
std::string screen_icon() {
  std::string icon("\x7F\x02\x5D\x01", 4);  // 639 and 349: 640 x 350
  for (int row = 0; row < 350; ++row) icon += std::string(4 * 80, row % 2 == 0 ? '\x5A' : '\xC3');
  return icon + std::string(2, '\0');
}

// A zigzag of 2,047 points across the font's whole height, of width 0: each glyph of it draws
// where the one before it did.
ChrGlyph zigzag(int width) {
  ChrGlyph shape{width, {}};
  for (int i = 0; i < 2047; ++i) {
    shape.points.push_back({i > 0, i % 2 == 0 ? 0 : 60, i / 2 % 2 == 0 ? 60 : -30});
  }
  return shape;
}

// The ten font files, each of 256 glyphs that all point at one shape.
void write_fonts(const TempTree& tree, const ChrGlyph& shape) {
  tree.make_directory("fonts");
  for (const char* name :
       {"TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO", "BOLD"}) {
    tree.write("fonts/" + std::string(name) + ".CHR",
               testing::chr_file_of_one_shape(40, -16, 0, std::vector<std::size_t>(256, 0), shape));
  }
}

// 10 KB of text: a line of 1,000 glyphs in each of the ten fonts.
std::string ten_texts(const std::string& write_mode) {
  std::string file = "!|W" + write_mode + "\r\n";
  for (const char* font : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A"}) {
    file += "!|Y" + std::string(font) + "0004|@0A0A" + std::string(1000, 'H') + "\r\n";
  }
  return file;
}

TEST(HostileInputs, EachIsDrawnWithinItsBoundsOfTimeAndMemory) {
  // The sanitizers' builds draw 16 KiB where the others draw a megabyte, as much as a fuzz input
  // holds: they look for faults, not cost.
  const std::size_t megabyte = testing::sanitized() ? kMegabyte / 64 : kMegabyte;
  const struct {
    std::string name;
    std::function<void(const TempTree&)> make;  // writes in.rip and the folders it needs
    std::vector<std::string> options;
    double seconds;     // the processor's time at most: twice the claim, for a loaded machine
    std::size_t bytes;  // the peak memory at most
  } cases[] = {
      {"a megabyte of icons as large as the screen",
       [=](const TempTree& tree) {
         tree.make_directory("icons");
         tree.write("icons/BIG.ICN", screen_icon());
         write_repeated(tree, "in.rip", "",
                        "!|1I000000000BIG|1I000001000BIG|1I000004000BIG|1I000002000BIG\r\n",
                        megabyte);
       },
       {"--icons", "icons"},
       4.0,
       megabyte + (8 << 20)},
      {"ten fonts of one zigzag, each glyph where the last one was",
       [](const TempTree& tree) {
         write_fonts(tree, zigzag(0));
         tree.write("in.rip", ten_texts("00"));
       },
       {"--fonts", "fonts"},
       1.0,
       std::size_t{40} << 20},
      {"the same after |W sets xor mode, which texts do not take",
       [](const TempTree& tree) {
         write_fonts(tree, zigzag(0));
         tree.write("in.rip", ten_texts("01"));
       },
       {"--fonts", "fonts"},
       1.0,
       std::size_t{40} << 20},
      {"ten fonts of one zigzag, each glyph a pixel on from the last",
       [](const TempTree& tree) {
         write_fonts(tree, zigzag(1));
         tree.write("in.rip", ten_texts("00"));
       },
       {"--fonts", "fonts"},
       2.0,
       std::size_t{40} << 20},
      {"one text of 30 MB",
       [=](const TempTree& tree) {
         write_repeated(tree, "in.rip", "!|@0000", std::string(4096, 'A'), 30 * megabyte);
       },
       {},
       4.0,
       30 * megabyte + (8 << 20)},
      {"one text of 30 MB, every byte of it escaped",
       [=](const TempTree& tree) {
         std::string escaped;
         for (int i = 0; i < 1024; ++i) escaped += "\\|\\\\";
         write_repeated(tree, "in.rip", "!|@0000", escaped, 30 * megabyte);
       },
       {},
       4.0,
       30 * megabyte + (8 << 20)},
      {"one text of 30 MB carried on over its lines, each with an escape",
       [=](const TempTree& tree) {
         write_repeated(tree, "in.rip", "!|@0000", std::string(80, 'A') + "\\!\\\r\n",
                        30 * megabyte);
       },
       {},
       4.0,
       30 * megabyte + (8 << 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    c.make(tree);
    std::vector<std::string> command{QUORVAL_VIEW_BINARY, "in.rip", "-o", "out.png"};
    command.insert(command.end(), c.options.begin(), c.options.end());
    const ProgramResult run = testing::run_command(command, tree.root());
    EXPECT_EQ(run.exit_status, 0) << run.output;
    if (testing::sanitized()) continue;  // the sanitizers take time and memory of their own
    EXPECT_LT(run.cpu_seconds, c.seconds);
    EXPECT_LT(static_cast<std::size_t>(run.peak_kib) * 1024, c.bytes);
  }
}

}  // namespace
}  // namespace quorval::view
