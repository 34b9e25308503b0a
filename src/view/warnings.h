// What the preview found that a caller would not see as the sysop meant it; each warning
// names the line of the RIP file it comes from and is of one kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorval::view {

enum class WarningKind : unsigned char {
  kCommandSkipped,    // a command the preview does not draw
  kCommandCutShort,   // fewer parameter digits than the command needs
  kBadMegaNum,        // a parameter that is not a MegaNum
  kPointsMissing,     // a polygon with fewer points than it names
  kWindowCut,         // |w larger than the screen
  kViewportEmpty,     // |v empty or off the screen
  kTextClipped,       // graphics text past the screen's edge
  kTextCut,           // graphics text of more glyphs' points than a text may draw
  kFillStopped,       // a fill with more runs to fill than a terminal keeps
  kBoardCode,         // "@...@" shown as text
  kLinesWrapped,      // text window lines wrapped at its right edge
  kLinesOverwritten,  // text window lines written over in its bottom row
  kLinesScrolled,     // text window lines scrolled out of its top
  kCursorStopped,     // text window cursor moves stopped at its edge
  kFontStandIn,       // a stroked font drawn without its file
  kFontFileBad,       // a font file that could not be read
  kIconMissing,       // an icon drawn without its file
  kIconFileBad,       // an icon file that could not be read
  kImageMissing,      // an image pasted before one was copied
  kImageNotDrawn,     // an image the terminal refuses to copy or to put
};

struct Warning {
  int line;  // 1-based line of the RIP file: the first of its kind
  WarningKind kind;
  std::string subject;  // what it is about, where a kind names several: a font, an icon
  std::string text;
  int count = 1;  // how many like it the file gave
};

struct Warnings {
  std::vector<Warning> items;
};

// A warning of a kind and subject already given counts toward that one, so that any file gives
// a few lines; so does one past the few subjects a kind keeps apart.
void warn(Warnings& warnings, WarningKind kind, int line, std::string text,
          std::string_view subject = {});

// At the end: the warnings in the order of their lines, each one line of text that any terminal
// shows as it is, with how many more like it there were.
void finish_warnings(Warnings& warnings);

}  // namespace quorval::view
