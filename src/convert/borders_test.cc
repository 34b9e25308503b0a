#include "convert/borders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorval {
namespace {

std::size_t header_size(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  return size;
}

TEST(BorderHeaderLines, BorderOneExactly) {
  const std::vector<std::string> expected = {
      "!|1K|*|w0010271611|1B00000200LC080F000B080300000F07000000|W00|Y00000100",
      "!|1U0A08HI8W0000<><>|S0100|B0G1KH988|1B0000020PI0040F000B080300000F07000000",
      "!|1U3F0GEB1C0000<><>|1B0000020PW8040F000F080700000F07000000",
      "!|1U0Q0K3B180000<>Continue<>|1UEH0KH3180000<>Continue<>|Y08000200|c0E",
      "!|@6R0HTitle|c0A|Y08000100",
      "!|@0Z86* Quorval v2.0 * by its authors, Tavislen Software|w03042F0K03",
      "!|1M000L0E3E1C1100000^M|1M01EE0GH81C1100000^M|#|#|#",
  };
  EXPECT_EQ(border_header_lines(choose_border(1), "Title"), expected);
}

TEST(BorderHeaderLines, BorderTwoExactly) {
  const std::vector<std::string> expected = {
      "@NOPAUSE@",
      "!|1K|w0010271610|W00|S0901|Y00000100|B0008HI94",
      "!|1B0000020QOE030E000F080700040F07000000|1UDW88GY8W0020<>Continue<>^M",
      "!|1U0K883M8W0020<>Continue<>^M|S0000|B0A1CH87S|w0106250Y00|c0E|Y04000500",
      "!|@4Z00Title|c0A|Y08000100|@4484Quorval v2.0 *Tavislen Software*|#|#|#",
  };
  EXPECT_EQ(border_header_lines(choose_border(2), "Title"), expected);
}

TEST(BorderHeaderLines, BorderThreeExactly) {
  const std::vector<std::string> expected = {
      "@NOPAUSE@",
      "!|1K|w0010271610|c0F|W00|S0705|B0008HI8W|S0700|B0A1CH87S",
      "!|1B0000020QPI030E0F0B080300040F07000000|Y00000100",
      "!|1UDW85GY8O0020<>Continue<>^M|1U0K853M8N0020<>Continue<>^M|w0106240Y00",
      "!|Y03000500|@4X00Title|c0A|Y03000100",
      "!|@4L82Quorval v2.0 * Tavislen Software*|#|#|#",
  };
  EXPECT_EQ(border_header_lines(choose_border(3), "Title"), expected);
}

TEST(BorderHeaderLines, HeaderSizesGrowByTheTitleAlone) {
  for (const std::string& title : {std::string(), std::string("A|!\\"), std::string(200, 't')}) {
    const std::size_t n = title.size();
    EXPECT_EQ(header_size(border_header_lines(choose_border(1), title)), 429 + n);
    EXPECT_EQ(header_size(border_header_lines(choose_border(2), title)), 271 + n);
    EXPECT_EQ(header_size(border_header_lines(choose_border(3), title)), 275 + n);
  }
}

// A longer credit runs past the frame's right edge in the complex font.
TEST(BorderHeaderLines, AuthorCreditFitsItsFrame) {
  EXPECT_LE(kAuthorCredit.size(), 12u);
}

TEST(BorderHeaderLines, TitleStandsOnceInTheFifthLineOnly) {
  const std::string title = "~~UNIQUE|TITLE~~";
  for (const Border& border : borders()) {
    const std::vector<std::string> lines = border_header_lines(border, title);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t first = lines[i].find(title);
      if (i == 4) {
        ASSERT_NE(first, std::string::npos) << border.number;
        EXPECT_EQ(lines[i].find(title, first + 1), std::string::npos);
      } else {
        EXPECT_EQ(first, std::string::npos) << border.number << " line " << i;
      }
    }
  }
}

TEST(BorderHeaderLines, EmptyTitleLinesAreTheFixedTextsAlone) {
  EXPECT_EQ(border_header_lines(choose_border(1), "")[4].size(), 21u);
  EXPECT_EQ(border_header_lines(choose_border(2), "")[4].size(), 65u);
  EXPECT_EQ(border_header_lines(choose_border(3), "")[4].size(), 31u);
}

TEST(BorderHeaderLines, FixedBytesArePrintableAscii) {
  for (const Border& border : borders()) {
    for (const std::string& line : border_header_lines(border, "")) {
      for (char c : line) EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << border.number << ": " << line;
    }
  }
}

// The last |w command of a border's header lines sets the text window: two-digit base-36
// numbers for the left and top, the right and bottom text cells, inclusive.
TEST(Borders, TextWindowIsTheOneTheirCommandsSetUp) {
  const auto base36 = [](std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 36 + (c <= '9' ? c - '0' : c - 'A' + 10);
    return value;
  };
  for (const Border& border : borders()) {
    std::string header;
    for (const std::string& line : border_header_lines(border, "")) header += line;
    const std::size_t window = header.rfind("|w");
    ASSERT_NE(window, std::string::npos) << border.number;
    const std::string_view fields = std::string_view(header).substr(window + 2, 8);
    const int left = base36(fields.substr(0, 2));
    const int top = base36(fields.substr(2, 2));
    const int right = base36(fields.substr(4, 2));
    const int bottom = base36(fields.substr(6, 2));
    EXPECT_EQ(border.window_columns, right - left + 1) << border.number;
    EXPECT_EQ(border.window_rows, bottom - top + 1) << border.number;
  }
}

}  // namespace
}  // namespace quorval
