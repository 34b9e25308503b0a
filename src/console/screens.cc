#include "console/screens.h"

#include <iterator>

namespace quorval {

namespace {

// The banner box on rows 2 to 12 from column 21, in CP437's double-line frame.
constexpr int kBoxFirstRow = 2;
constexpr int kBoxColumn = 21;
// " Converting Screens.... " on row 15, and below it the progress line, which the done line
// then covers; the cursor waits on the row after it.
constexpr int kConvertingRow = 15;
constexpr int kProgressRow = 17;
constexpr int kProgressColumn = 3;
constexpr std::string_view kBannerBox[] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA"
    "             Quorval v2.0 *             "
    "\xBA",
    "\xBA"
    "                                        "
    "\xBA",
    "\xBA"
    "  Puts ANSI screens into a RIPscrip     "
    "\xBA",
    "\xBA"
    "  frame for callers with RIP terminals  "
    "\xBA",
    "\xBA"
    "     Ansi To Rip Screen Converter       "
    "\xBA",
    "\xBA"
    "                                        "
    "\xBA",
    "\xBA"
    "         by Tavislen Software           "
    "\xBA",
    "\xBA"
    "    One screen file for each run        "
    "\xBA",
    "\xBA"
    "                                        "
    "\xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};
static_assert(std::size(kBannerBox) == 11);

constexpr bool every_box_row_is_42_wide() {
  for (std::string_view row : kBannerBox) {
    if (row.size() != 42) return false;
  }
  return true;
}
static_assert(every_box_row_is_42_wide(), "the frame must stay closed");

constexpr std::string_view kConvertingScreens = " Converting Screens.... ";
constexpr std::string_view kConverting = " Converting ";
constexpr std::string_view kScreenDots = " Screen..........";
constexpr std::string_view kDoneDots = " Done.....................";
constexpr std::string_view kAllDone = "   !ALL DONE.......";
// The done line covers the progress line exactly: both are 29 longer than the base text.
static_assert(kConverting.size() + kScreenDots.size() == 3 + kDoneDots.size());

constexpr std::string_view kUsageTitle =
    "Quorval Ver 2.0 from Tavislen Software: ANSI screens in a RIPscrip frame";
static_assert(kUsageTitle.size() <= 80, "the title fits on its row");

}  // namespace

void show_banner_box(Console& console) {
  set_colour(console, kWhite, kBlue);
  int row = kBoxFirstRow;
  for (std::string_view box_row : kBannerBox) {
    locate(console, row++, kBoxColumn);
    print_line(console, box_row);
  }
}

void show_progress(Console& console, std::string_view base_text) {
  locate(console, kConvertingRow, kProgressColumn);
  set_colour(console, kBlink + kLightGreen, kBlack);
  print_line(console, kConvertingScreens);
  set_colour(console, kLightRed, kBlack);
  locate(console, kProgressRow, kProgressColumn);
  print_text(console, kConverting);
  print_text(console, base_text);
  print_line(console, kScreenDots);
}

// Not a sleep and not pause(2): the two pauses of the run are this count of 1,500 empty steps of
// a single-precision counter, a few microseconds now, kept as a step of their own so that the
// run's order stays as it is and costs nothing. The empty asm tells the build that each step's
// counter is used, so that it keeps the steps, in a register rather than in memory.
void pause() {
  float counter = 1.0f;
  while (counter <= 1500.0f) {
    counter = counter + 1.0f;
#if defined(__SSE__)
    asm volatile("" : "+x"(counter));
#else
    asm volatile("" : "+g"(counter));
#endif
  }
}

void show_done(Console& console, std::string_view rip_file_name) {
  locate(console, kProgressRow, kProgressColumn);
  print_text(console, rip_file_name);
  print_line(console, kDoneDots);
  locate(console, kProgressRow + 1, kProgressColumn);
}

void show_completion(Console& console) {
  set_colour(console, kYellow, kBlack);
  print_line(console, "");
  print_line(console, kAllDone);
  set_colour(console, kLightGrey, kBlack);
  print_line(console, " ");
}

void show_usage(Console& console) {
  clear_screen(console);
  set_colour(console, kLightGrey, kBlack);
  print_line(console, "");
  print_line(console, "");
  print_line(console, kUsageTitle);
  print_line(console, "How To Use:");
  set_colour(console, kYellow, kBlack);
  print_line(console, "");
  print_line(console, "Command Line: Quorval (Screen Name To Convert)");
  print_line(console, "     Example: Quorval HELLO1.BBS");
  print_line(console, "");
  set_colour(console, kLightGrey, kBlack);
  print_line(console, " ");
}

}  // namespace quorval
