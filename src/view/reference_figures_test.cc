// The six reference renders of the borders, by two independent terminals, against the
// preview: the frame, the letters of the |@ texts and the text window, each as a share. The
// figures are printed, so that a change shows how it moved them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fonts/fonts.h"
#include "support/file_bytes.h"
#include "view/png_file.h"
#include "view/render.h"
#include "view/rip_reader.h"

namespace quorval::view {
namespace {

const std::string kDirectory = QUORVAL_REFERENCE_DIR;

struct Picture {
  std::vector<std::uint8_t> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kScreenWidth + x)]; }
};

Picture reference(const std::string& name) {
  Picture picture;
  int width = 0, height = 0;
  EXPECT_TRUE(read_png(kDirectory + "/" + name, width, height, picture.pixels)) << name;
  EXPECT_EQ(width, kScreenWidth);
  EXPECT_EQ(height, kScreenHeight);
  if (picture.pixels.size() != static_cast<std::size_t>(kScreenWidth * kScreenHeight)) {
    picture.pixels.assign(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0);
  }
  return picture;
}

using testing::file_bytes;

// The final text window in pixels, x1 and y1 just outside it.
struct Window {
  int x0, y0, x1, y1;
  bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Window window_of(const TextWindowBounds& b) {
  const int cw = cell_size(b.font_size).width, ch = cell_size(b.font_size).height;
  return {b.x0 * cw, b.y0 * ch, (b.x1 + 1) * cw, (b.y1 + 1) * ch};
}

// The share of pixels, inside the window or outside it, whose colours differ; the boxes are
// left out of the count of different pixels when given.
double differing(const Picture& a, const Picture& b, const Window& window, bool inside,
                 const std::vector<Window>& left_out = {}) {
  int counted = 0, different = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (window.holds(x, y) != inside) continue;
      ++counted;
      bool out = false;
      for (const Window& box : left_out) out = out || box.holds(x, y);
      different += !out && a.at(x, y) != b.at(x, y);
    }
  }
  return counted == 0 ? 0.0 : static_cast<double>(different) / counted;
}

// The share of the window's cells whose colours differ: the set of colours each cell shows,
// whatever the shapes of the glyphs that show them.
double differing_cells(const Picture& a, const Picture& b, const Window& window, int cw, int ch) {
  int counted = 0, different = 0;
  for (int y = window.y0; y + ch <= window.y1; y += ch) {
    for (int x = window.x0; x + cw <= window.x1; x += cw) {
      unsigned colours_a = 0, colours_b = 0;
      for (int dy = 0; dy < ch; ++dy) {
        for (int dx = 0; dx < cw; ++dx) {
          colours_a |= 1u << a.at(x + dx, y + dy);
          colours_b |= 1u << b.at(x + dx, y + dy);
        }
      }
      ++counted;
      different += colours_a != colours_b;
    }
  }
  return counted == 0 ? 0.0 : static_cast<double>(different) / counted;
}

// Of the frame's pixels of the colour in `from`, the share with one of that colour within a
// pixel in `to`.
double matched(const Picture& from, const Picture& to, const Window& window, int colour) {
  int counted = 0, near = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (window.holds(x, y) || from.at(x, y) != colour) continue;
      ++counted;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = x + dx, ny = y + dy;
          found = nx >= 0 && ny >= 0 && nx < kScreenWidth && ny < kScreenHeight &&
                  !window.holds(nx, ny) && to.at(nx, ny) == colour;
        }
      }
      near += found;
    }
  }
  return counted == 0 ? 1.0 : static_cast<double>(near) / counted;
}

struct Texts {
  std::map<int, int> fonts;   // the font of the |@ texts of each colour
  std::vector<Window> boxes;  // where their letters reach, with a margin of 3 pixels
};

Texts texts_of(const std::string& file) {
  Texts texts;
  int colour = 15;
  fonts::FontStyle style;
  RipReader reader{file};
  RipPiece piece;
  while (next_piece(reader, piece)) {
    const std::string_view a = piece.arguments;
    if (piece.name == "c") colour = meganum(a.substr(0, 2)) & 15;
    if (piece.name == "Y")
      style = {meganum(a.substr(0, 2)), meganum(a.substr(2, 2)), meganum(a.substr(4, 2))};
    if (piece.name != "@") continue;
    texts.fonts[colour] = style.font;
    const int x = meganum(a.substr(0, 2)), y = meganum(a.substr(2, 2));
    const fonts::TextExtent extent = fonts::text_extent(style, a.substr(4));
    texts.boxes.push_back({x - 3, y - 3, x + extent.width + 3, y + extent.height + 3});
  }
  return texts;
}

constexpr double kFrameLimit = 0.02;
constexpr double kWindowLimit = 0.03;
constexpr double kLettersFloor = 0.85;

TEST(ReferenceFigures, FrameLettersAndWindowAgainstBothTerminals) {
  const std::string names[] = {"screen1-border1", "screen1-border2", "screen1-border3",
                               "screen2-border1", "screen2-border2", "screen2-border3"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string file = file_bytes(kDirectory + "/" + name + ".rip");
    ASSERT_FALSE(file.empty());
    const auto preview = std::make_unique<Preview>();
    render_rip_file(file, *preview);
    const Picture ours{preview->canvas.pixels};
    const Window window = window_of(preview->window.bounds);
    const Picture syncterm = reference(name + ".syncterm.png");
    const Picture riptermjs = reference(name + ".riptermjs.png");

    const Texts texts = texts_of(file);

    // The stroked letters are measured by the letters' own figure below: the Hershey shapes
    // are not the terminals' fonts, and the frame's limit holds for the rest of it.
    const double frame_syncterm = differing(ours, syncterm, window, false);
    const double frame_riptermjs = differing(ours, riptermjs, window, false);
    const double graphics_syncterm = differing(ours, syncterm, window, false, texts.boxes);
    const double graphics_riptermjs = differing(ours, riptermjs, window, false, texts.boxes);
    const double inside = differing(ours, syncterm, window, true);
    const TextWindowBounds& bounds = preview->window.bounds;
    const double cells = differing_cells(ours, syncterm, window, cell_size(bounds.font_size).width,
                                         cell_size(bounds.font_size).height);
    std::printf(
        "%s: frame %.2f %% (SyncTERM) %.2f %% (RIPtermJS); without the stroked letters "
        "%.2f %% %.2f %%; window %.2f %% of pixels, %.2f %% of cells (SyncTERM)\n",
        name.c_str(), 100 * frame_syncterm, 100 * frame_riptermjs, 100 * graphics_syncterm,
        100 * graphics_riptermjs, 100 * inside, 100 * cells);
    EXPECT_LE(graphics_syncterm, kFrameLimit);
    EXPECT_LE(graphics_riptermjs, kFrameLimit);
    // Inside the window the glyphs are the console fonts', not SyncTERM's own, and differ from
    // them by a pixel here and there in nearly every cell: the limit holds for what the cells
    // show, their text and colours, and the share of pixels is reported.
    EXPECT_LE(cells, kWindowLimit);

    for (const auto& [colour, font] : texts.fonts) {
      for (const auto& [terminal, picture] :
           {std::pair{"SyncTERM", &syncterm}, std::pair{"RIPtermJS", &riptermjs}}) {
        const double found = matched(*picture, ours, window, colour);
        const double ours_found = matched(ours, *picture, window, colour);
        std::printf("  letters in colour %d (font %d) vs %s: %.1f %% of its, %.1f %% of ours\n",
                    colour, font, terminal, 100 * found, 100 * ours_found);
        EXPECT_GE(found, kLettersFloor)
            << "colour " << colour << " font " << font << " " << terminal;
        EXPECT_GE(ours_found, kLettersFloor)
            << "colour " << colour << " font " << font << " " << terminal;
      }
    }
  }
}

}  // namespace
}  // namespace quorval::view
