// The converter's claims about its borders, drawn by the preview: with a title of 20
// characters no text is clipped and the title stays inside its panel; 24 do not fit; and the
// converter's title warning fires for exactly the titles the preview shows out of place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "convert/borders.h"
#include "run/diagnostics.h"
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

// Cut at the screen's edge, or in border 1 past its panel's face onto the Continue button: the
// converter warns about a title exactly then, and puts its end where the preview draws it.
TEST(BorderClaims, TheTitleWarningFiresForExactlyTheTitlesShownOutOfPlace) {
  const std::string text = "Harbour Light BBS, since 1994: the board of the bay";
  std::vector<std::string> titles;
  for (std::size_t n = 12; n <= text.size(); ++n) titles.push_back(text.substr(0, n));
  for (std::size_t n = 12; n <= 32; ++n) titles.push_back(std::string(n, 'W'));
  for (std::size_t n = 30; n <= 110; n += 4) titles.push_back(std::string(n, 'i'));
  for (const Border& border : borders()) {
    const auto without = border_with(border, "");
    ASSERT_FALSE(clipped(*without));
    int warned = 0;
    for (const std::string& title : titles) {
      SCOPED_TRACE("border " + std::to_string(border.number) + ", \"" + title + "\"");
      const auto with_title = border_with(border, title);
      const Box drawn = title_box(*with_title, *without);
      const bool cut = clipped(*with_title);
      const bool out_of_place = cut || drawn.x1 > border.title.panel_end;
      const std::string warning = title_out_of_place(title, border);
      EXPECT_EQ(!warning.empty(), out_of_place) << "drawn to x = " << drawn.x1 << ": " << warning;
      if (!warning.empty() && !cut) {
        EXPECT_NE(warning.find("ends at x = " + std::to_string(drawn.x1) + ";"), std::string::npos)
            << "drawn to x = " << drawn.x1 << ": " << warning;
      }
      warned += !warning.empty();
    }
    EXPECT_GT(warned, 0);
    EXPECT_LT(warned, static_cast<int>(titles.size()));
  }
}

}  // namespace
}  // namespace quorval::view
