// What the preview found that a caller would not see as the sysop meant it; each warning
// names the line of the RIP file it comes from and is of one kind.
#pragma once

#include <string>
#include <vector>

namespace quorval::view {

enum class WarningKind : unsigned char {
  kCommandSkipped,     // a command the preview does not draw
  kCommandCutShort,    // fewer parameter digits than the command needs
  kBadMegaNum,         // a parameter that is not a MegaNum
  kPointsMissing,      // a polygon with fewer points than it names
  kWindowCut,          // |w larger than the screen
  kViewportEmpty,      // |v empty or off the screen
  kTextClipped,        // graphics text past the viewport's edge
  kGraphicsClipped,    // a drawing past the viewport's edge
  kFillStopped,        // a fill with more runs to fill than a terminal keeps
  kBoardCode,          // "@...@" shown as text
  kLinesWrapped,       // text window lines wrapped at its right edge
  kLinesOverwritten,   // text window lines written over in its bottom row
  kLinesScrolled,      // text window lines scrolled out of its top
  kFontStandIn,        // a stroked font drawn without its file
  kFontFileBad,        // a font file that could not be read
  kIconMissing,        // an icon drawn without its file
  kIconFileBad,        // an icon file that could not be read
  kImageMissing,       // an image pasted before one was copied
};

struct Warning {
  int line;  // 1-based line of the RIP file
  WarningKind kind;
  std::string text;
};

struct Warnings {
  std::vector<Warning> items;
};

inline void warn(Warnings& warnings, WarningKind kind, int line, std::string text) {
  warnings.items.push_back({line, kind, std::move(text)});
}

}  // namespace quorval::view
