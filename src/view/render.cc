#include "view/render.h"

#include <string>

#include "view/commands.h"
#include "view/rip_reader.h"

namespace quorval::view {

namespace {

// Before any |w or |*, a terminal's text is its own 80 x 25 screen of 8 x 14 cells.
constexpr TextWindowBounds kFirstTextWindow{0, 0, 79, 24, true, 2};

// An "@...@" code (upper-case letters, digits and a few signs between two "@") is a board's
// display code: a terminal shows it as it is.
void find_codes(Warnings& warnings, std::string_view text, int line) {
  for (std::size_t start = text.find('@'); start != std::string_view::npos;) {
    std::size_t end = start + 1;
    while (end < text.size() && end - start <= 40 &&
           ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= '0' && text[end] <= '9') ||
            text[end] == '_' || text[end] == ':' || text[end] == '-')) {
      ++end;
    }
    if (end < text.size() && text[end] == '@' && end - start >= 3 && text[start + 1] >= 'A' &&
        text[start + 1] <= 'Z') {
      // Appended in order: GCC 12's -Wrestrict misreads a literal put before a string.
      warn(warnings, WarningKind::kBoardCode, line,
           std::string("\"")
               .append(text.substr(start, end - start + 1))
               .append("\" shown as text unless the board interprets it"));
      start = text.find('@', end + 1);
    } else {
      start = text.find('@', start + 1);
    }
  }
}

void render(RipReader& reader, Preview& preview, const fonts::FontFiles* fonts,
            const std::string& icons) {
  DrawingState state{preview, fonts};
  state.icons.folder = icons;
  set_text_window(preview.window, kFirstTextWindow);
  RipPiece piece;
  while (next_piece(reader, piece)) {
    if (piece.is_command) {
      // The text so far is on the canvas before the command draws.
      if (!leaves_the_screen(piece.name)) draw_text_window(preview.window, preview.canvas);
      run_command(state, piece);
      // What an |E or a fill left in the viewport is known until something else draws.
      if (!keeps_what_the_viewport_holds(piece.name)) state.painter.colours_held = 0;
    } else {
      state.painter.colours_held = 0;
      find_codes(preview.warnings, piece.text, piece.line);
      feed_text(preview.window, piece.text, piece.line);
    }
  }
  draw_text_window(preview.window, preview.canvas);
  finish_text_window(preview.window, preview.warnings);
  finish_warnings(preview.warnings);
}

}  // namespace

void render_rip_file(std::string_view file, Preview& preview, const fonts::FontFiles* fonts,
                     const std::string& icons) {
  RipReader reader{file};
  render(reader, preview, fonts, icons);
}

void render_rip_file(std::span<char> file, Preview& preview, const fonts::FontFiles* fonts,
                     const std::string& icons) {
  RipReader reader{{file.data(), file.size()}, file.data()};
  render(reader, preview, fonts, icons);
}

}  // namespace quorval::view
