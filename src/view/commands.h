// The RIPscrip commands: a table of their names and parameters, and for each the handler that
// changes the drawing state. A new command is a row of the table and its handler, both in
// commands.cc.
#pragma once

#include "view/drawing_state.h"
#include "view/rip_reader.h"

namespace quorval::view {

// Reads the command's parameters by its row of the table and runs its handler; a command not
// in the table, or one whose parameters are short or bad, is skipped with a warning.
void run_command(DrawingState& state, const RipPiece& piece);

// Whether a command neither draws nor reads the screen, nor replaces the text window's cells:
// the text written before it may then be drawn with what comes after, so that a run of erases
// and clears with only such commands between costs one drawing. Unknown commands do not.
bool leaves_the_screen(const std::string& name);

// Whether the viewport holds after the command what Painter::colours_held says: the command only
// sets a style, or keeps it itself.
bool keeps_what_the_viewport_holds(const std::string& name);

}  // namespace quorval::view
