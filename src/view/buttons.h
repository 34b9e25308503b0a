// The buttons of |1U, drawn in the style of the last |1B: the plain face, the bevel, the
// chisel, the sunken edge, the recess and the label.
#pragma once

#include <string_view>

#include "fonts/fonts.h"
#include "view/images.h"
#include "view/painter.h"

namespace quorval::view {

enum ButtonFlag : int {
  kClipboardButton = 1,  // the clipboard's image is the face
  kChisel = 8,
  kRecessed = 16,
  kDropShadow = 32,
  kStampToClipboard = 64,  // the button, all but its label, is copied to the clipboard
  kPlain = 256,
  kBevel = 512,
  kUnderlineHotkey = 2048,
  kAdjustCentring = 8192,
  kSunken = 32768,
};

enum LabelPlace { kAbove = 0, kLeft = 1, kCentre = 2, kRight = 3, kBelow = 4 };

struct ButtonStyle {
  int width = 0, height = 0;  // a fixed size, or 0 for the size |1U gives
  int orientation = kCentre;
  int flags = kPlain;
  int bevel_size = 0;
  int label_colour = 15, shadow_colour = 0;
  int bright = 15, dark = 8, surface = 7;
  int underline_colour = 15, corner_colour = 7;
  int flags2 = 0;  // kHighlightHotkey
};

inline constexpr int kHighlightHotkey =
    2;  // of flags2: the hotkey's letter in the underline colour
// Of flags2: a label on the face set against its left or its right side.
inline constexpr int kLabelLeft = 8, kLabelRight = 16;

// What |1U says of one button: its hotkey (a character code, 0 for none) and whether it is
// selected, as a radio or check button is; a selected button shows every colour inverted.
struct ButtonState {
  int hotkey = 0;
  bool selected = false;
};

// A button from (x0, y0) to (x1, y1), x1 and y1 just outside its face, in screen coordinates.
// An icon button's icon is its face and gives its size; one whose icon is missing still shows
// its frame and its label, even at no size at all.
struct ButtonIcon {
  bool named = false;
  const Image* image = nullptr;  // nullptr when the icon is missing
};
// A button whose style stamps it copies itself to the clipboard given.
void draw_button(Painter& painter, const ButtonStyle& style, const fonts::FontStyle& font, int x0,
                 int y0, int x1, int y1, std::string_view label, ButtonIcon icon = {},
                 ButtonState state = {}, Image* clipboard = nullptr);

}  // namespace quorval::view
