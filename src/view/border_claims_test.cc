// The converter's claims about its borders, drawn by the preview: with a title of 20
// characters no text is clipped and the title stays inside its panel; 24 do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "convert/borders.h"
#include "support/rip_header.h"
#include "view/render.h"

namespace quorval::view {
namespace {

constexpr std::string_view kTitle20 = "Harbour Light BBS of";
constexpr std::string_view kTitle24 = "Harbour Light BBS of the";

std::unique_ptr<Preview> border_with(const Border& border, std::string_view title) {
  const std::string file =
      testing::rip_header(border.number, title) + "\x1b[1;37mA line of the screen\r\n";
  auto preview = std::make_unique<Preview>();
  render_rip_file(file, *preview);
  return preview;
}

struct Box {
  int x0, y0, x1, y1;  // inclusive
};

// Where the title's pixels are: those the title changes.
Box title_box(const Preview& with_title, const Preview& without) {
  Box drawn{kScreenWidth, kScreenHeight, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixel_at(with_title.canvas, x, y) == pixel_at(without.canvas, x, y)) continue;
      drawn = {std::min(drawn.x0, x), std::min(drawn.y0, y), std::max(drawn.x1, x),
               std::max(drawn.y1, y)};
    }
  }
  return drawn;
}

bool clipped(const Preview& preview) {
  for (const Warning& w : preview.warnings.items) {
    if (w.text.find("clipped") != std::string::npos) return true;
  }
  return false;
}

// The title's length decides whether it fits across its panel; its height is its font's, the
// same for every title.
const testing::TitlePanel& panel_of(const Border& border) {
  const testing::TitlePanel* panel = testing::title_panel(border);
  if (panel == nullptr) throw std::logic_error("no title panel for the border");
  return *panel;
}

TEST(BorderClaims, TwentyCharacterTitleFitsItsPanelAndNoTextIsClipped) {
  for (const Border& border : borders()) {
    SCOPED_TRACE("border " + std::to_string(border.number));
    const auto with_title = border_with(border, kTitle20);
    const auto without = border_with(border, "");
    for (const Warning& w : with_title->warnings.items) {
      if (w.text.find("clipped") != std::string::npos) ADD_FAILURE() << w.line << ": " << w.text;
    }
    const Box drawn = title_box(*with_title, *without);
    const testing::TitlePanel& panel = panel_of(border);
    ASSERT_GE(drawn.x1, 0) << "no title drawn";
    std::printf("border %d: a 20-character title spans x %d-%d, y %d-%d; its panel x %d-%d\n",
                border.number, drawn.x0, drawn.x1, drawn.y0, drawn.y1, panel.x0, panel.x1);
    EXPECT_GE(drawn.x0, panel.x0);
    EXPECT_LE(drawn.x1, panel.x1);
    EXPECT_GE(drawn.y0, panel.y0);
  }
}

TEST(BorderClaims, TwentyFourCharacterTitleRunsOutOfItsPanel) {
  for (const Border& border : borders()) {
    SCOPED_TRACE("border " + std::to_string(border.number));
    const auto with_title = border_with(border, kTitle24);
    const Box drawn = title_box(*with_title, *border_with(border, ""));
    EXPECT_TRUE(drawn.x1 > panel_of(border).x1 || clipped(*with_title)) << drawn.x1;
  }
}

}  // namespace
}  // namespace quorval::view
