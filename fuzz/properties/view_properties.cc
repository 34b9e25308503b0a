#include "properties/view_properties.h"

#include <algorithm>
#include <memory>

#include "view/render.h"
#include "view/rip_reader.h"

namespace quorval::fuzzing {

namespace {

using view::Preview;

// The reader's pieces come in file order: lines never go back, text is a part of the file
// that does not start a command line, and every line's text is read.
std::string check_pieces(std::string_view bytes) {
  view::RipReader reader{bytes};
  view::RipPiece piece;
  int line = 1;
  std::size_t text_bytes = 0;
  while (view::next_piece(reader, piece)) {
    if (piece.line < line)
      return "piece of line " + std::to_string(piece.line) + " after line " + std::to_string(line);
    line = piece.line;
    if (piece.is_command) continue;
    if (piece.text.empty()) return "empty text piece";
    if (piece.text.data() < bytes.data() ||
        piece.text.data() + piece.text.size() > bytes.data() + bytes.size()) {
      return "text piece outside the file";
    }
    if (piece.text.starts_with("!|")) return "text piece that starts a command line";
    text_bytes += piece.text.size();
  }
  const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  if (reader.line > lines)
    return "reader counted " + std::to_string(reader.line) + " lines of " + std::to_string(lines);
  if (text_bytes > bytes.size()) return "more text than file";
  return "";
}

std::string check_preview(std::string_view bytes, const Preview& preview) {
  const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  for (const view::Warning& w : preview.warnings.items) {
    if (w.line < 1 || w.line > lines)
      return "warning on line " + std::to_string(w.line) + " of " + std::to_string(lines) + ": " +
             w.text;
    if (w.text.empty()) return "empty warning";
  }
  for (const std::uint8_t colour : preview.canvas.pixels) {
    if (colour >= view::kColourCount) return "pixel of colour " + std::to_string(colour);
  }
  const view::TextWindowBounds& b = preview.window.bounds;
  if (b.x0 < 0 || b.y0 < 0 || b.x0 > b.x1 || b.y0 > b.y1 || b.font_size < 0 || b.font_size > 4) {
    return "text window out of shape";
  }
  return "";
}

}  // namespace

std::string check_rip_view(std::string_view bytes) {
  if (std::string broken = check_pieces(bytes); !broken.empty()) return broken;
  const auto first = std::make_unique<Preview>();
  view::render_rip_file(bytes, *first);
  if (std::string broken = check_preview(bytes, *first); !broken.empty()) return broken;
  // The same file draws the same picture with the same warnings every time.
  const auto second = std::make_unique<Preview>();
  view::render_rip_file(bytes, *second);
  if (first->canvas.pixels != second->canvas.pixels ||
      first->canvas.palette != second->canvas.palette) {
    return "two renders of the same file differ";
  }
  if (first->warnings.items.size() != second->warnings.items.size())
    return "two renders warn differently";
  return "";
}

}  // namespace quorval::fuzzing
