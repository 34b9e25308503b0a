/*
 * Turns console effects into bytes appended to a caller's string. A terminal gets absolute
 * positions, full colour sequences and glyphs in its charset; a redirected output gets only glyphs
 * and line ends, and each path writes nothing for the other's effects. No state is kept between
 * calls, but scrolling relies on the region set by the start bytes, so those must be sent first.
 */
#include "console/console_output.h"

#include "console/cp437.h"

namespace quorval {

namespace {

// The ECMA-48 colour index of each PC colour number's hue (PC 1 is blue, ECMA-48 1 is red).
constexpr int kEcmaHue[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string& out, int value) { out += std::to_string(value); }

void append_position(std::string& out, int row, int column) {
  out += "\x1b[";
  append_number(out, row);
  out += ';';
  append_number(out, column);
  out += 'H';
}

// From a reset, so that nothing of an earlier look (blink) carries over.
void append_colours(std::string& out, int foreground, int background) {
  // 26 gives colour 10 with blink, written as 5 and then 90 + hue 2 = 92. Neither number may be
  // negative, as both index the table.
  const int colour = foreground % 16;
  out += "\x1b[0;";
  if (foreground >= 16) out += "5;";
  append_number(out, (colour >= 8 ? 90 : 30) + kEcmaHue[colour % 8]);
  out += ';';
  // Bright backgrounds fold onto the dark ones: 9 becomes 1, whose hue 4 gives 44.
  append_number(out, 40 + kEcmaHue[background % 8]);
  out += 'm';
}

void append_glyphs(std::string& out, std::string_view text, TerminalCharset charset) {
  if (charset == TerminalCharset::kCp437) {
    out += text;
    return;
  }
  append_cp437_as_utf8(out, text);
}

}  // namespace

std::string terminal_start_bytes() { return "\x1b[?25l\x1b[1;24r"; }

void append_terminal_bytes(std::string& out, const ConsoleEffect& effect, TerminalCharset charset) {
  switch (effect.kind) {
    case EffectKind::kClear:
      // The colours go first because the erase fills the screen with the background in force.
      append_colours(out, effect.foreground, effect.background);
      out += "\x1b[2J";
      break;
    case EffectKind::kPut:
      append_position(out, effect.row, effect.column);
      append_colours(out, effect.foreground, effect.background);
      append_glyphs(out, effect.text, charset);
      break;
    case EffectKind::kScroll:
      // IND on the region's last row scrolls the region, and only it.
      append_colours(out, effect.foreground, effect.background);
      append_position(out, kScrollingRows, 1);
      // Two literals, because D is a hex digit and would be read as part of the escape.
      out +=
          "\x1b"
          "D";
      break;
    case EffectKind::kRedirectedText:
    case EffectKind::kRedirectedLineEnd:
      break;
  }
}

std::string terminal_end_bytes(const ConsoleModel& model) {
  std::string out = "\x18\x1b[?25h\x1b[r\x1b[0m";
  // Has to follow the region reset, which itself moves the cursor to the top left.
  append_position(out, model.row, 1);
  // A column other than 1 means an unfinished line: from row 18, column 3 the cursor ends on row
  // 19.
  if (model.column != 1) out += '\n';
  return out;
}

void append_redirected_bytes(std::string& out, const ConsoleEffect& effect,
                             const PlainTextForm& form) {
  if (effect.kind == EffectKind::kRedirectedText) {
    append_glyphs(out, effect.text, form.cp437 ? TerminalCharset::kCp437 : TerminalCharset::kUtf8);
  }
  if (effect.kind == EffectKind::kRedirectedLineEnd) out += form.line_end;
}

}  // namespace quorval
