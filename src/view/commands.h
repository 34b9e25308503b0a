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

}  // namespace quorval::view
