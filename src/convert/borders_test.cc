#include "convert/borders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/rip_header.h"

namespace quorval {
namespace {

using testing::header_lines;

std::size_t header_size(const Border& border, std::string_view title) {
  std::size_t size = 0;
  for (const std::string& line : header_lines(border, title)) size += line.size() + 2;
  return size;
}

// Two-digit base-36 numbers, as RIP commands give coordinates.
int base36(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 36 + (c <= '9' ? c - '0' : c - 'A' + 10);
  return value;
}

bool is_base36(std::string_view digits) {
  for (char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

TEST(Borders, NumberedFromOneInOrderEachWithItsLinesAndTitlePanel) {
  int number = 0;
  for (const Border& border : borders()) {
    EXPECT_EQ(border.number, ++number);
    EXPECT_EQ(&choose_border(static_cast<float>(number)), &border);
    ASSERT_LE(border.line_count, border.lines.size());
    for (std::size_t i = 0; i < border.lines.size(); ++i) {
      EXPECT_EQ(border.lines[i].first.empty(), i >= border.line_count) << number << " line " << i;
    }
    EXPECT_NE(testing::title_panel(border), nullptr) << "border " << number;
  }
}

TEST(Borders, HeaderGrowsByTheTitleAlone) {
  for (const Border& border : borders()) {
    const std::size_t fixed = header_size(border, "");
    for (const std::string& title : {std::string("A|!\\"), std::string(200, 't')}) {
      EXPECT_EQ(header_size(border, title), fixed + title.size()) << border.number;
    }
  }
}

// A longer credit runs past the frame's right edge in the complex font.
TEST(Borders, AuthorCreditFitsItsFrame) { EXPECT_LE(kAuthorCredit.size(), 12u); }

// The title is the text of a |@ command (two base-36 coordinates, then the text) on the fifth
// line, and stands nowhere else.
TEST(Borders, TitleIsTheTextOfATextCommandInTheFifthLineOnly) {
  const std::string title = "~~UNIQUE|TITLE~~";
  for (const Border& border : borders()) {
    const std::vector<std::string> lines = header_lines(border, title);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t first = lines[i].find(title);
      if (i != 4) {
        EXPECT_EQ(first, std::string::npos) << border.number << " line " << i;
        continue;
      }
      ASSERT_NE(first, std::string::npos) << border.number;
      EXPECT_EQ(lines[i].find(title, first + 1), std::string::npos);
      ASSERT_GE(first, 6u);
      const std::string_view command = std::string_view(lines[i]).substr(first - 6, 6);
      EXPECT_TRUE(command.starts_with("|@") && is_base36(command.substr(2))) << command;
    }
  }
}

// The credit line names the program inside the screen: its |@ command places it within the
// 640 x 350 pixels, and border 1's names the author too.
TEST(Borders, CreditIsTextInsideTheScreen) {
  for (const Border& border : borders()) {
    std::string header;
    for (const std::string& line : header_lines(border, "")) header += line;
    const std::size_t credit = header.find("Quorval v2.0");
    ASSERT_NE(credit, std::string::npos) << border.number;
    const std::size_t command = header.rfind("|@", credit);
    ASSERT_NE(command, std::string::npos) << border.number;
    const std::string_view at = std::string_view(header).substr(command + 2, 4);
    ASSERT_TRUE(is_base36(at)) << at;
    EXPECT_LT(base36(at.substr(0, 2)), 640) << border.number;
    EXPECT_LT(base36(at.substr(2, 2)), 350) << border.number;
    EXPECT_EQ(header.find('|', command + 2), header.find('|', credit)) << "one text command";
  }
  EXPECT_NE(testing::rip_header(1, "").find("by " + std::string(kAuthorCredit) + ","),
            std::string::npos);
}

TEST(Borders, FixedBytesArePrintableAscii) {
  for (const Border& border : borders()) {
    for (const std::string& line : header_lines(border, "")) {
      for (char c : line) EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << border.number << ": " << line;
    }
  }
}

// The last |w command of a border's header lines sets the text window: two-digit base-36
// numbers for the left and top, the right and bottom text cells, inclusive, then a digit for
// wrap and one for the font size.
TEST(Borders, TextWindowIsTheOneTheirCommandsSetUp) {
  for (const Border& border : borders()) {
    std::string header;
    for (const std::string& line : header_lines(border, "")) header += line;
    const std::size_t window = header.rfind("|w");
    ASSERT_NE(window, std::string::npos) << border.number;
    const std::string_view fields = std::string_view(header).substr(window + 2, 10);
    const TextWindowBounds set_up{base36(fields.substr(0, 2)),      base36(fields.substr(2, 2)),
                                  base36(fields.substr(4, 2)),      base36(fields.substr(6, 2)),
                                  base36(fields.substr(8, 1)) != 0, base36(fields.substr(9, 1))};
    EXPECT_TRUE(border.window == set_up) << border.number;
  }
}

}  // namespace
}  // namespace quorval
