// Real RIPscrip art of the 1990s beside the two terminals' renders of it, when a folder of
// such files is at hand (QUORVAL_RIP_ART, or ../shared/rip-art beside the source tree): each
// file's share of pixels that differ from the nearer terminal, printed, with the stand-in
// fonts and, when QUORVAL_FONTS names the sysop's font files, with those.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "view/png_file.h"
#include "view/render.h"

namespace quorval::view {
namespace {

namespace fs = std::filesystem;

using testing::file_bytes;

struct Art {
  std::string name;
  std::string file;
  std::vector<PngImage> renders;  // SyncTERM's and RIPtermJS's
};

std::vector<Art> art_files(const fs::path& directory) {
  std::vector<Art> found;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const fs::path& path = entry.path();
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".rip") continue;
    Art art{fs::relative(path, directory).string(), file_bytes(path), {}};
    for (const char* terminal : {".syncterm.png", ".riptermjs.png"}) {
      fs::path render = path;
      render.replace_extension(terminal);
      PngImage image;
      if (decode_png(file_bytes(render), image) && image.width == kScreenWidth &&
          image.height == kScreenHeight) {
        art.renders.push_back(std::move(image));
      }
    }
    if (art.renders.size() == 2) found.push_back(std::move(art));
  }
  std::sort(found.begin(), found.end(), [](const Art& a, const Art& b) { return a.name < b.name; });
  return found;
}

// The share of the screen's pixels, in per cent, whose colour differs from the render's.
double differing(const Canvas& canvas, const PngImage& render) {
  int count = 0;
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    const Rgb c = ega_colour(canvas.palette[canvas.pixels[i]]);
    count +=
        c.r != render.rgb[3 * i] || c.g != render.rgb[3 * i + 1] || c.b != render.rgb[3 * i + 2];
  }
  return 100.0 * count / static_cast<double>(canvas.pixels.size());
}

struct Figures {
  double median;
  int within_two;  // files within 2 % of the nearer terminal
};

Figures measure(const std::vector<Art>& art, const fonts::FontFiles* fonts, const char* label) {
  std::vector<double> nearer;
  for (const Art& a : art) {
    auto preview = std::make_unique<Preview>();
    render_rip_file(a.file, *preview, fonts);
    const double share = std::min(differing(preview->canvas, a.renders[0]),
                                  differing(preview->canvas, a.renders[1]));
    nearer.push_back(share);
    if (share > 2.0) std::printf("  %s: %s %.2f %%\n", label, a.name.c_str(), share);
  }
  std::vector<double> sorted = nearer;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const Figures figures{(sorted[n / 2] + sorted[(n - 1) / 2]) / 2,
                        static_cast<int>(std::count_if(sorted.begin(), sorted.end(),
                                                       [](double s) { return s <= 2.0; }))};
  std::printf("%s: %zu files, vs the nearer terminal median %.2f %%, within 2 %%: %d (%.0f %%)\n",
              label, n, figures.median, figures.within_two,
              100.0 * figures.within_two / static_cast<double>(n));
  return figures;
}

TEST(ArtFigures, RealFilesAgainstTheNearerTerminal) {
  const char* named = std::getenv("QUORVAL_RIP_ART");
  const fs::path directory = named != nullptr
                                 ? fs::path(named)
                                 : fs::path(QUORVAL_SOURCE_DIR) / ".." / "shared" / "rip-art";
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    GTEST_SKIP() << "no folder of RIPscrip art with the terminals' renders at " << directory
                 << " (QUORVAL_RIP_ART names one)";
  }
  const std::vector<Art> art = art_files(directory);
  if (art.empty()) GTEST_SKIP() << directory << " holds no RIP file with both renders";
  const Figures stand_ins = measure(art, nullptr, "stand-in fonts");
  // At least seven files in ten as the nearer terminal draws them, with the stand-ins alone.
  EXPECT_GE(10 * stand_ins.within_two, 7 * static_cast<int>(art.size()));
  const char* fonts_folder = std::getenv("QUORVAL_FONTS");
  if (fonts_folder != nullptr) {
    auto fonts = std::make_unique<fonts::FontFiles>();
    std::vector<std::string> problems;
    fonts::read_font_files(fonts_folder, *fonts, problems);
    const Figures with_files = measure(art, fonts.get(), "font files");
    EXPECT_GE(with_files.within_two, stand_ins.within_two);
  }
}

}  // namespace
}  // namespace quorval::view
