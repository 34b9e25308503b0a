// The converter's warnings about the text window against the viewer's: a screen converted in
// each border warns of a wrap, a scroll, an overwrite or a cursor move stopped at an edge
// exactly where the viewer, drawing the RIP file, reports the same, for a table of small
// screens and for the ANSI screens of a corpus when one is at hand (QUORVAL_CORPUS, or
// ../shared/corpus/ansi beside the source tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "convert/borders.h"
#include "convert/screen_table.h"
#include "run/diagnostics.h"
#include "support/file_bytes.h"
#include "support/rip_header.h"
#include "view/render.h"

namespace quorval::view {
namespace {

namespace fs = std::filesystem;

// One kind of loss as a warning tells it: how many lines, and the first of them; none: 0.
struct Told {
  int count = 0;
  int first = 0;
};

struct Kind {
  const char* name;
  WarningKind viewer_kind;
  std::string_view converter_words;  // one line's; several lines' drop the s of the verb
};

constexpr Kind kKinds[] = {
    {"wrapped", WarningKind::kLinesWrapped, " wrap"},
    {"written over", WarningKind::kLinesOverwritten, " written over in the "},
    {"scrolled", WarningKind::kLinesScrolled, " out of the top "},
    {"stopped at an edge", WarningKind::kCursorStopped, " past an edge "},
};

// "warning: line 17 ..." or "warning: 33 lines (the first line 17...".
Told converter_told(const std::vector<std::string>& warnings, const Kind& k) {
  constexpr std::string_view kStart = "warning: ";
  for (const std::string& w : warnings) {
    if (w.find(k.converter_words) == std::string::npos) continue;
    const std::string_view told = std::string_view(w).substr(w.find(kStart) + kStart.size());
    if (told.starts_with("line ")) return {1, std::stoi(std::string(told.substr(5)))};
    const std::size_t first = told.find("(the first line ");
    if (first == std::string_view::npos) {
      ADD_FAILURE() << "no line named in " << w;
      continue;
    }
    return {std::stoi(std::string(told)), std::stoi(std::string(told.substr(first + 16)))};
  }
  return {};
}

// The viewer's warning names the RIP file's line; a screen line holding LFs spans several.
Told viewer_told(const Preview& preview, const Kind& k, const std::vector<int>& rip_line_of) {
  for (const Warning& w : preview.warnings.items) {
    if (w.kind != k.viewer_kind) continue;
    const auto after = std::upper_bound(rip_line_of.begin(), rip_line_of.end(), w.line);
    return {std::stoi(w.text), static_cast<int>(after - rip_line_of.begin())};
  }
  return {};
}

void expect_agreement(std::string_view screen, const Border& border) {
  MemorySource source(screen);
  TextStore store;
  auto table = std::make_unique<ScreenTable>();
  read_screen_lines(source, *table, store);
  std::string rip = testing::rip_header(border.number);
  std::vector<int> rip_line_of;  // of each screen line, 1-based
  int rip_line = static_cast<int>(border.line_count) + 1;
  bool lone_lfs = false;
  for (int i = 0; i < table->line_count; ++i) {
    const std::string_view line = table->lines[static_cast<std::size_t>(i)];
    rip_line_of.push_back(rip_line);
    const auto lfs = static_cast<int>(std::count(line.begin(), line.end(), '\n'));
    rip_line += 1 + lfs;
    lone_lfs = lone_lfs || lfs != 0;
    rip.append(line).append("\r\n");
  }
  const std::vector<std::string> warnings = conversion_warnings(*table, border);
  auto preview = std::make_unique<Preview>();
  render_rip_file(rip, *preview);
  // The window the converter runs the lines through is the one the header sets up.
  EXPECT_TRUE(preview->window.bounds == border.window);
  for (const Kind& k : kKinds) {
    const Told converter = converter_told(warnings, k);
    const Told viewer = viewer_told(*preview, k, rip_line_of);
    EXPECT_EQ(converter.first, viewer.first) << k.name << ": first line";
    // The viewer counts the RIP file's lines, which a screen line with LFs in it spans.
    if (!lone_lfs) {
      EXPECT_EQ(converter.count, viewer.count) << k.name << ": lines";
    }
  }
}

std::string lines_of(const std::vector<std::string>& lines) {
  std::string screen;
  for (const std::string& line : lines) screen += line + "\r\n";
  return screen;
}

std::vector<std::string> numbered(int count, const std::string& text = "row") {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(text + " " + std::to_string(i));
  return lines;
}

struct Screen {
  const char* name;
  std::string bytes;
};

TEST(WindowAgreement, SmallScreensInEveryBorder) {
  const std::string colours = "\x1b[0;1;33;44m";
  std::vector<std::string> tall = numbered(40);
  std::vector<std::string> wrapping_late = numbered(20);
  wrapping_late[18] = std::string(90, '#');
  const Screen screens[] = {
      {"fits", lines_of(numbered(5))},
      {"76, 77, 78, 85 and 86 columns",
       lines_of({std::string(76, 'a'), std::string(77, 'b'), std::string(78, 'c'),
                 std::string(85, 'd'), std::string(86, 'e')})},
      {"colours between the glyphs",
       lines_of({colours + std::string(40, 'x') + colours + std::string(40, 'y') + "\x1b[0m"})},
      {"one long line of 80-column art", lines_of({std::string(1039, '\xdb')})},
      {"cursor moves past the edges", lines_of({"\x1b[100CX", "\x1b[99A\x1b[99DY", "\x1b[40;1HZ"})},
      {"ten TABs, then digits", lines_of({std::string(10, '\t') + "0123456789"})},
      {"forward moves to the last column and past it",
       lines_of({"\x1b[75CAB", "\x1b[76CAB", "\x1b[84CAB", "\x1b[85CAB"})},
      {"CR alone", lines_of({"first\rsecond", std::string(80, '-') + "\r" + std::string(3, '+')})},
      {"LF alone", std::string("one\ntwo\nthree\n") + std::string(100, '=') + "\nend\r\n"},
      {"a screen saved with LF alone",
       [] {
         std::string screen;
         for (int i = 0; i < 30; ++i) screen += "line " + std::to_string(i) + "\n";
         return screen;
       }()},
      {"erases", lines_of({"ABC\x1b[K", "\x1b[2J" + std::string(50, 'x'), "\x1b[1K\x1b[J"})},
      {"taller than every window", lines_of(tall)},
      {"a wrap late in a tall screen", lines_of(wrapping_late)},
      {"17 and 18 lines", lines_of(numbered(17)) + "last\r\n"},
      {"a sequence cut across the line end", lines_of({"AB\x1b[1", "0CX", "C"})},
  };
  for (const Border& border : borders()) {
    for (const Screen& screen : screens) {
      SCOPED_TRACE("border " + std::to_string(border.number) + ": " + screen.name);
      expect_agreement(screen.bytes, border);
    }
  }
}

TEST(WindowAgreement, CorpusScreensInEveryBorder) {
  const char* named = std::getenv("QUORVAL_CORPUS");
  const fs::path directory =
      named != nullptr ? fs::path(named)
                       : fs::path(QUORVAL_SOURCE_DIR) / ".." / "shared" / "corpus" / "ansi";
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    GTEST_SKIP() << "no folder of ANSI screens at " << directory << " (QUORVAL_CORPUS names one)";
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) GTEST_SKIP() << directory << " holds no screen";
  for (const fs::path& file : files) {
    const std::string screen = testing::file_bytes(file);
    for (const Border& border : borders()) {
      SCOPED_TRACE("border " + std::to_string(border.number) + ": " + file.filename().string());
      expect_agreement(screen, border);
    }
  }
}

}  // namespace
}  // namespace quorval::view
