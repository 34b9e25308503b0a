// The catalogue of RIP borders: the header lines that draw each frame, where the title goes in
// them, and when the RIP file is closed.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "text_window/text_window.h"

namespace quorval {

// The author named in border 1's credit line. At most 12 bytes: in the complex font the line
// then ends well inside the frame ("its authors" ends at x = 557; the panel's edge is at 629).
inline constexpr std::string_view kAuthorCredit = "its authors";

// A header line is its first text, then (for a composed line) an inserted text and a second
// text.
enum class Insert { kNothing, kTitle, kAuthor };

struct HeaderLine {
  std::string_view first;
  Insert insert = Insert::kNothing;
  std::string_view second = {};
};

// Where a border draws its title, and how far callers see it whole: its first text's point
// (the title is not centred), its stroked font and size, the last column of the panel it sits
// on, and the first of the button beyond that panel (0: none, the title runs on to the screen's
// edge).
struct TitlePlace {
  int x;
  int font;
  int size;
  int panel_end;
  int button_start;
};

// The last column of the screen; a text past it is cut.
inline constexpr int kScreenLastColumn = 639;

struct Border {
  int number;
  std::array<HeaderLine, 7> lines;
  std::size_t line_count;
  // True when the RIP file is closed before the done line; otherwise after the second pause.
  bool closes_before_done;
  // The text window the header lines set up, which the screen's lines are shown in.
  TextWindowBounds window;
  TitlePlace title;
};

// Every border, in the order of their numbers.
std::span<const Border> borders();

// The border whose number the value is exactly, as single precision; none for any other.
const Border* border_numbered(float border_number);
// The same border; border 1 for any other value.
const Border& choose_border(float border_number);

// The borders' numbers as a sysop reads a list of them: "1, 2 or 3".
std::string border_number_list();

// A header line as the three pieces it is written from: its first text, the text inserted
// (empty when none), its second text. A long title is never copied into a line.
std::array<std::string_view, 3> header_line_pieces(const HeaderLine& line,
                                                   std::string_view title_text);

}  // namespace quorval
