// What the commands so far have set, a record for each concern, so that a command's handler
// takes only those it reads or changes.
#pragma once

#include "fonts/fonts.h"
#include "view/buttons.h"
#include "view/icon_file.h"
#include "view/images.h"
#include "view/painter.h"
#include "view/preview.h"
#include "view/shapes.h"

namespace quorval::view {

// The colour of |c and the line style of |=, which lines, outlines and arcs are drawn in.
struct Pen {
  int colour = 15;
  LineStyle line;
};

// The fill of |S, and the pattern of |s that fill style 12 names. Before any |S, SyncTERM
// fills solid light grey.
struct Fill {
  FillStyle style{fill_pattern(1), 7};
  FillPattern user_pattern = fill_pattern(1);
};

// The block of |1T, while it is open: its area and where its next line goes.
struct TextBlock {
  bool open = false;
  Rect area{0, 0, 0, 0};
  int y = 0;
};

// How text is drawn: the font of |Y, the drawing position |m sets and |T starts at, the block
// of |1T, and the fonts whose stand-ins were said.
struct TextState {
  fonts::FontStyle font;
  Point position{0, 0};
  TextBlock block;
  unsigned stand_ins_warned = 0;  // a bit for each font
};

// The drawing state of a file: the preview drawn on (its canvas, its text window and the
// warnings), the painter's viewport and the colours it knows it holds, and the records of each
// concern.
struct DrawingState {
  DrawingState(Preview& p, const fonts::FontFiles* files) : preview(p), painter{p.canvas} {
    text.font.files = files;
  }
  Preview& preview;
  Painter painter;
  Pen pen;
  Fill fill;
  TextState text;
  ButtonStyle button;
  Image clipboard;  // what |1C copied last
  IconShelf icons;
};

}  // namespace quorval::view
