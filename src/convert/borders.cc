#include "convert/borders.h"

namespace quorval {

namespace {

// The fifth line of every border carries the title; border 1's sixth the author credit. The
// text windows follow from each border's own commands, all without wrap: border 1's |w window
// of 7 x 14 text, 85 columns by 17 rows, which does not scroll; border 2's and border 3's of
// 8 x 8 text, 77 and 76 by 29. So do the
// titles' places: border 1 writes it at x = 243 (|@6R0H) in font 8, size 2 (|Y08000200) on its
// top panel, whose face ends at 509 before its chisel; the right Continue button's bevel
// begins at 517. Borders 2 and 3 write it on the frame at 179 (|@4Z00) in font 4 and at 177
// (|@4X00) in font 3, both of size 5, with no button beside it.
constexpr Border kBorders[] = {
    {1,
     {{
         {"!|1K|*|w0010271611|1B00000200LC080F000B080300000F07000000|W00|Y00000100"},
         {"!|1U0A08HI8W0000<><>|S0100|B0G1KH988|1B0000020PI0040F000B080300000F07000000"},
         {"!|1U3F0GEB1C0000<><>|1B0000020PW8040F000F080700000F07000000"},
         {"!|1U0Q0K3B180000<>Continue<>|1UEH0KH3180000<>Continue<>|Y08000200|c0E"},
         {"!|@6R0H", Insert::kTitle, "|c0A|Y08000100"},
         {"!|@0Z86* Quorval v2.0 * by ", Insert::kAuthor, ", Tavislen Software|w03042F0K03"},
         {"!|1M000L0E3E1C1100000^M|1M01EE0GH81C1100000^M|#|#|#"},
     }},
     7,
     true,
     {3, 4, 87, 20, false, 3},
     {243, 8, 2, 509, 517}},
    {2,
     {{
         {"@NOPAUSE@"},
         {"!|1K|w0010271610|W00|S0901|Y00000100|B0008HI94"},
         {"!|1B0000020QOE030E000F080700040F07000000|1UDW88GY8W0020<>Continue<>^M"},
         {"!|1U0K883M8W0020<>Continue<>^M|S0000|B0A1CH87S|w0106250Y00|c0E|Y04000500"},
         {"!|@4Z00", Insert::kTitle, "|c0A|Y08000100|@4484Quorval v2.0 *Tavislen Software*|#|#|#"},
     }},
     5,
     false,
     {1, 6, 77, 34, false, 0},
     {179, 4, 5, kScreenLastColumn, 0}},
    {3,
     {{
         {"@NOPAUSE@"},
         {"!|1K|w0010271610|c0F|W00|S0705|B0008HI8W|S0700|B0A1CH87S"},
         {"!|1B0000020QPI030E0F0B080300040F07000000|Y00000100"},
         {"!|1UDW85GY8O0020<>Continue<>^M|1U0K853M8N0020<>Continue<>^M|w0106240Y00"},
         {"!|Y03000500|@4X00", Insert::kTitle, "|c0A|Y03000100"},
         {"!|@4L82Quorval v2.0 * Tavislen Software*|#|#|#"},
     }},
     6,
     false,
     {1, 6, 76, 34, false, 0},
     {177, 3, 5, kScreenLastColumn, 0}},
};

}  // namespace

std::span<const Border> borders() { return kBorders; }

const Border* border_numbered(float border_number) {
  for (const Border& border : kBorders) {
    if (border_number == static_cast<float>(border.number)) return &border;
  }
  return nullptr;
}

const Border& choose_border(float border_number) {
  const Border* numbered = border_numbered(border_number);
  return numbered != nullptr ? *numbered : kBorders[0];
}

std::string border_number_list() {
  std::string list;
  for (std::size_t i = 0; i < std::size(kBorders); ++i) {
    if (i > 0) list += i + 1 == std::size(kBorders) ? " or " : ", ";
    list += std::to_string(kBorders[i].number);
  }
  return list;
}

std::array<std::string_view, 3> header_line_pieces(const HeaderLine& line,
                                                   std::string_view title_text) {
  std::string_view inserted;
  if (line.insert == Insert::kTitle) inserted = title_text;
  if (line.insert == Insert::kAuthor) inserted = kAuthorCredit;
  return {line.first, inserted, line.second};
}

}  // namespace quorval
