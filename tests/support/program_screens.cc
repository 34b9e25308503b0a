/*
 * Builds the expected screens by painting CP437 text over a blank light grey on black one, for
 * comparison with what a terminal run leaves.
 */
#include "support/program_screens.h"

namespace quorval::testing {

namespace {

// Defined above kBannerBox because initialisation within a file follows the order of definition;
// with its two corners the bar spans columns 21 to 62.
const std::string kBar(40, '\xCD');

}  // namespace

const std::vector<std::string> kBannerBox = {
    "\xC9" + kBar + "\xBB",
    "\xBA             Quorval v2.0 *             \xBA",
    "\xBA                                        \xBA",
    "\xBA  Puts ANSI screens into a RIPscrip     \xBA",
    "\xBA  frame for callers with RIP terminals  \xBA",
    "\xBA     Ansi To Rip Screen Converter       \xBA",
    "\xBA                                        \xBA",
    "\xBA         by Tavislen Software           \xBA",
    "\xBA    One screen file for each run        \xBA",
    "\xBA                                        \xBA",
    "\xC8" + kBar + "\xBC",
};
const std::string kUsageTitle =
    "Quorval Ver 2.0 from Tavislen Software: ANSI screens in a RIPscrip frame";

Screen conversion_screen() {
  Screen screen = blank_screen(7, 0);
  // Rows 2 to 12 take entries 0 to 10, bright white on blue.
  for (int row = 2; row <= 12; ++row) {
    paint(screen, row, 21, kBannerBox[static_cast<std::size_t>(row - 2)], 15, 1);
  }
  // Colour 26 is 10 plus 16: bright green, blinking.
  paint(screen, 15, 3, " Converting Screens.... ", 26, 0);
  paint(screen, 19, 1, "   !ALL DONE.......", 14, 0);
  paint(screen, 20, 1, " ", 7, 0);
  // paint does not move the cursor, so its row is set by hand.
  screen.cursor_row = 21;
  return screen;
}

Screen usage_screen() {
  Screen screen = blank_screen(7, 0);
  paint(screen, 3, 1, kUsageTitle, 7, 0);
  paint(screen, 4, 1, "How To Use:", 7, 0);
  paint(screen, 6, 1, "Command Line: Quorval (Screen Name To Convert)", 14, 0);
  paint(screen, 7, 1, "     Example: Quorval HELLO1.BBS", 14, 0);
  paint(screen, 9, 1, " ", 7, 0);
  screen.cursor_row = 10;
  return screen;
}

}  // namespace quorval::testing
