// The RIPscrip commands: a table of their names and parameters, and for each the handler that
// changes the picture. A new command is a row of the table and its handler, both in
// commands.cc; the state they share is the Renderer.
#pragma once

#include <string>

#include "fonts/fonts.h"
#include "view/buttons.h"
#include "view/icon_file.h"
#include "view/images.h"
#include "view/render.h"
#include "view/rip_reader.h"
#include "view/shapes.h"

namespace quorval::view {

// The block of |1T, while it is open: its area and where its next line goes.
struct TextBlock {
  bool open = false;
  Rect area{0, 0, 0, 0};
  int y = 0;
};

// What the commands so far have set, and the preview they draw on.
struct Renderer {
  Renderer(Preview& p, const fonts::FontFiles* files) : preview(p), painter{p.canvas} {
    font.files = files;
  }
  Preview& preview;
  Painter painter;
  int colour = 15;
  FillStyle fill{fill_pattern(1), 15};
  FillPattern user_pattern = fill_pattern(1);
  LineStyle line;
  fonts::FontStyle font;
  Point position{0, 0};
  ButtonStyle button;
  TextBlock block;
  unsigned stand_ins_warned = 0;  // a bit for each font whose stand-in was said
  Image clipboard;  // what |1C copied last
  IconShelf icons;
};

// Reads the command's parameters by its row of the table and runs its handler; a command not
// in the table, or one whose parameters are short or bad, is skipped with a warning.
void run_command(Renderer& r, const RipPiece& piece);

}  // namespace quorval::view
