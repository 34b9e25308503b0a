// The catalogue of RIP borders: the header lines that draw each frame, where the title goes in
// them, and when the RIP file is closed.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorval {

// The author named in border 1's credit line.
inline constexpr std::string_view kAuthorCredit = "the Quorval developers";

// A header line is its first text, then (for a composed line) an inserted text and a second
// text.
enum class Insert { kNothing, kTitle, kAuthor };

struct HeaderLine {
  std::string_view first;
  Insert insert = Insert::kNothing;
  std::string_view second = {};
};

struct Border {
  int number;
  std::array<HeaderLine, 7> lines;
  std::size_t line_count;
  // True when the RIP file is closed before the done line; otherwise after the second pause.
  bool closes_before_done;
  // The text window the header lines set up, which the screen's lines are shown in.
  int window_columns;
  int window_rows;
};

// Every border, in the order of their numbers.
std::span<const Border> borders();

// The border whose number the value is exactly, as single precision; border 1 for any other.
const Border& choose_border(float border_number);

// The border's header lines without line ends, the title text inserted.
std::vector<std::string> border_header_lines(const Border& border, std::string_view title_text);

}  // namespace quorval
