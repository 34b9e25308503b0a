// What must hold for any bytes read as a RIP file and drawn by the preview, checked by the fuzz
// target and by the replay of its inputs in the test suite.
#pragma once

#include <string>
#include <string_view>

namespace quorval::fuzzing {

// What separates a font file from the RIP file in one input: the bytes before it are read as
// the font file of every stroked font, those after it as the RIP file drawn with them. An
// input without it is a RIP file drawn with the stand-ins.
inline constexpr std::string_view kFontFileEnd = "\r\n--RIP--\r\n";

// Empty when every property holds; otherwise what was broken, for the report.
std::string check_rip_view(std::string_view bytes);

// Any bytes as an icon file, read and put on the screen in every write mode.
std::string check_icon_file(std::string_view bytes);

}  // namespace quorval::fuzzing
