#include "view/buttons.h"

#include <algorithm>

#include "base/ascii.h"
#include "view/text_drawing.h"

namespace quorval::view {

namespace {

struct ChiselInset {
  int below_height, x, y;
};

// How far the chisel's groove lies inside the face, by the face's height.
constexpr ChiselInset kChiselInsets[] = {
    {12, 1, 1},  {25, 3, 2},   {40, 4, 3},   {75, 6, 5},       {150, 7, 5},
    {200, 8, 6}, {250, 10, 7}, {300, 11, 8}, {1 << 30, 13, 9},
};

// A one-pixel frame, its top and left in one colour, its bottom and right in another, and
// its four corners in a third.
void frame(Painter& painter, Rect r, int top_left, int bottom_right, int corner) {
  horizontal_run(painter, r.x0 + 1, r.x1 - 1, r.y0, top_left);
  horizontal_run(painter, r.x0 + 1, r.x1 - 1, r.y1, bottom_right);
  for (int y = r.y0 + 1; y < r.y1; ++y) {
    plot(painter, r.x0, y, top_left);
    plot(painter, r.x1, y, bottom_right);
  }
  for (const int x : {r.x0, r.x1}) {
    plot(painter, x, r.y0, corner);
    plot(painter, x, r.y1, corner);
  }
}

// A row of pixels from x0 to x1, none when x1 lies before x0.
void span(Painter& painter, int x0, int x1, int y, int colour) {
  if (x0 <= x1) horizontal_run(painter, x0, x1, y, colour);
}

// The bevel: rings around the face, each bright above and to the left, dark below and to the
// right, with its corners in the corner colour, so that the corners make mitring diagonals.
// Drawn a row at a time, the rows off the viewport left out, so that a bevel costs its rows
// on the screen however wide it is.
void bevel(Painter& painter, Rect face, int size, const ButtonStyle& style) {
  if (size <= 0) return;
  const int y0 = std::max(face.y0 - size, painter.viewport.y0);
  const int y1 = std::min(face.y1 + size, painter.viewport.y1);
  const int left = face.x0 - size, right = face.x1 + size;
  for (int y = y0; y <= y1; ++y) {
    // The ring whose top or bottom edge this row is: how far above or below the face.
    const int depth = y < face.y0 ? face.y0 - y : y > face.y1 ? y - face.y1 : 0;
    if (depth == 0) {
      span(painter, left, face.x0 - 1, y, style.bright);
      span(painter, face.x1 + 1, right, y, style.dark);
      continue;
    }
    span(painter, left, face.x0 - depth - 1, y, style.bright);  // the outer rings' sides
    span(painter, face.x0 - depth + 1, face.x1 + depth - 1, y,
         y < face.y0 ? style.bright : style.dark);
    span(painter, face.x1 + depth + 1, right, y, style.dark);
    plot(painter, face.x0 - depth, y, style.corner_colour);
    plot(painter, face.x1 + depth, y, style.corner_colour);
  }
}

// A groove: a dark line with a bright one just below and to the right of it.
void chisel(Painter& painter, Rect face, const ButtonStyle& style) {
  const int height = face.y1 - face.y0 + 1;
  ChiselInset inset = kChiselInsets[0];
  for (const ChiselInset& row : kChiselInsets) {
    inset = row;
    if (height < row.below_height) break;
  }
  const Rect outer{face.x0 + inset.x, face.y0 + inset.y, face.x1 - inset.x, face.y1 - inset.y};
  const Rect inner{outer.x0 + 1, outer.y0 + 1, outer.x1 - 1, outer.y1 - 1};
  struct Line {
    Rect r;
    int top_left, bottom_right;
  };
  for (const Line& line :
       {Line{outer, style.dark, style.bright}, Line{inner, style.bright, style.dark}}) {
    const Rect& r = line.r;
    horizontal_run(painter, r.x0, r.x1, r.y0, line.top_left);
    for (int y = r.y0 + 1; y <= r.y1; ++y) plot(painter, r.x0, y, line.top_left);
    horizontal_run(painter, r.x0 + 1, r.x1, r.y1, line.bottom_right);
    for (int y = r.y0 + 1; y < r.y1; ++y) plot(painter, r.x1, y, line.bottom_right);
  }
}

// The hotkey's letter, the first in the label whatever its case: drawn again in the
// underline colour when the style highlights it, and underlined when the style asks.
void hotkey_letter(Painter& painter, const ButtonStyle& style, const fonts::FontStyle& font, int x,
                   int y, std::string_view text, int hotkey) {
  const bool highlight = (style.flags2 & kHighlightHotkey) != 0;
  const bool underline = (style.flags & kUnderlineHotkey) != 0;
  if (hotkey <= 0 || hotkey > 255 || (!highlight && !underline)) return;
  std::size_t at = 0;
  while (at < text.size() && ascii_upper(text[at]) != ascii_upper(static_cast<char>(hotkey))) ++at;
  if (at == text.size()) return;
  const int before = fonts::text_extent(font, text.substr(0, at)).width;
  const std::string_view letter = text.substr(at, 1);
  const fonts::TextExtent extent = fonts::text_extent(font, letter);
  if (highlight) draw_text(painter, font, x + before, y, letter, style.underline_colour);
  if (underline) {
    horizontal_run(painter, x + before, x + before + std::max(extent.width - 2, 0),
                   y + extent.height + 1, style.underline_colour);
  }
}

ButtonStyle inverted(ButtonStyle style) {
  for (int* colour : {&style.label_colour, &style.shadow_colour, &style.bright, &style.dark,
                      &style.surface, &style.underline_colour, &style.corner_colour}) {
    *colour = (*colour & 15) ^ 15;
  }
  return style;
}

// How wide a button's bevel is drawn: a bevel of no size a pixel wide.
int bevel_width(const ButtonStyle& style) {
  return (style.flags & kBevel) != 0 ? std::max(style.bevel_size, 1) : 0;
}

// On a face that is the clipboard's image, a label with a letter that hangs below the line
// sits a pixel lower than on any other face, wherever it is set, as the terminals draw it.
int clipboard_face_drop(const ButtonStyle& style, const fonts::LabelGlyphs& glyphs) {
  return (style.flags & kClipboardButton) != 0 && glyphs.descends ? 1 : 0;
}

// The label goes where the terminals put it, by its capitals' top row. On the face, a box is
// centred, halves rounded toward zero: the capitals' rows and, where the style adjusts the
// centring and the label has a letter that hangs below the line, a descender's. Beside the
// frame the box is two rows short of the capitals, and a descender's shorter where the label
// has such a letter and the style does not adjust the centring, and the label keeps 8 pixels
// from the frame. Above the frame, the capitals' bottom row lies seven pixels above it, and
// twice a descender higher where the style adjusts the centring; below it, their top row two
// pixels below it.
void label(Painter& painter, const ButtonStyle& style, const fonts::FontStyle& font, Rect face,
           Rect outside, std::string_view text, int hotkey) {
  const int width = fonts::text_extent(font, text).width;
  const fonts::LabelGlyphs glyphs = fonts::label_glyphs(font, text);
  const bool adjusted = (style.flags & kAdjustCentring) != 0;
  const int raised = adjusted && glyphs.descends ? glyphs.depth : 0;
  const int lowered = !adjusted && glyphs.descends ? glyphs.depth : 0;
  const int height = face.y1 - face.y0 + 1;
  int x = face.x0 + (face.x1 - face.x0 + 1 - width) / 2;
  int top = face.y0 + (height - (glyphs.capitals + 1 + raised)) / 2;
  switch (style.orientation) {
    case kAbove:
      top = outside.y0 - 7 - 2 * raised - glyphs.capitals;
      break;
    case kBelow:
      top = outside.y1 + 2;
      break;
    case kLeft:
    case kRight:
      x = style.orientation == kLeft ? outside.x0 - width - 8 : outside.x1 + 8;
      top = face.y0 + (height - (glyphs.capitals - 1 - lowered)) / 2;
      break;
    default:
      // Set to a side, a label lies 10 pixels inside the bevel's outer edge, or 20 with a
      // chisel, and against the face's edge where there is no bevel, as SyncTERM puts it.
      if ((style.flags2 & (kLabelLeft | kLabelRight)) != 0) {
        const int bevel = bevel_width(style);
        const int inset = bevel > 0 ? ((style.flags & kChisel) != 0 ? 20 : 10) - bevel : 0;
        x = (style.flags2 & kLabelLeft) != 0 ? face.x0 + inset : face.x1 - inset - width + 1;
      }
      break;
  }
  const int y = top + glyphs.sink - glyphs.capitals_top + clipboard_face_drop(style, glyphs);
  if ((style.flags & kDropShadow) != 0)
    draw_text(painter, font, x + 1, y + 1, text, style.shadow_colour);
  draw_text(painter, font, x, y, text, style.label_colour);
  hotkey_letter(painter, style, font, x, y, text, hotkey);
}

}  // namespace

void draw_button(Painter& painter, const ButtonStyle& plain_style, const fonts::FontStyle& font,
                 int x0, int y0, int x1, int y1, std::string_view text, ButtonIcon icon,
                 ButtonState state, Image* clipboard) {
  const ButtonStyle style = state.selected ? inverted(plain_style) : plain_style;
  if (icon.image != nullptr) {
    x1 = x0 + icon.image->width;
    y1 = y0 + icon.image->height;
  } else if (style.width > 0 && style.height > 0) {
    x1 = x0 + style.width;
    y1 = y0 + style.height;
  }
  if (x1 < x0 || y1 < y0) {
    if (icon.named && !text.empty())
      label(painter, style, font, {x0, y0, x0 - 1, y0 - 1}, {x0, y0, x0 - 1, y0 - 1}, text,
            state.hotkey);
    return;
  }
  const Rect face{x0, y0, x1 - 1, y1 - 1};
  if ((style.flags & kPlain) != 0) {
    for (int y = std::min(face.y0, face.y1); y <= std::max(face.y0, face.y1); ++y)
      horizontal_run(painter, face.x0, face.x1, y, style.surface);
  }
  if (icon.image != nullptr) put_image(painter, *icon.image, x0, y0, kCopy);
  if ((style.flags & kSunken) != 0)
    frame(painter, face, style.dark, style.bright, style.corner_colour);
  if ((style.flags & kChisel) != 0) chisel(painter, face, style);
  const int size = bevel_width(style);
  // SyncTERM draws that pixel's ring again over the face's own edge (RIPtermJS does not).
  if ((style.flags & kBevel) != 0 && style.bevel_size <= 0) {
    bevel(painter, {face.x0 + 1, face.y0 + 1, face.x1 - 1, face.y1 - 1}, 2, style);
  } else {
    bevel(painter, face, size, style);
  }
  Rect outside{face.x0 - size, face.y0 - size, face.x1 + size, face.y1 + size};
  if ((style.flags & kRecessed) != 0) {
    const Rect outline{outside.x0 - 1, outside.y0 - 1, outside.x1 + 1, outside.y1 + 1};
    frame(painter, outline, 0, 0, 0);
    outside = {outline.x0 - 1, outline.y0 - 1, outline.x1 + 1, outline.y1 + 1};
    frame(painter, outside, style.dark, style.bright, style.corner_colour);
  }
  // The copy takes in the row and the column just past the button's bottom right corner.
  if ((style.flags & kStampToClipboard) != 0 && clipboard != nullptr) {
    *clipboard =
        copy_image(painter.canvas, {outside.x0, outside.y0, outside.x1 + 1, outside.y1 + 1});
  }
  if (!text.empty()) label(painter, style, font, face, outside, text, state.hotkey);
}

}  // namespace quorval::view
