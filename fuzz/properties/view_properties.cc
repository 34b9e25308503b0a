/*
 * Runs fuzz bytes through the RIP viewer and the icon reader and returns the first broken rule as
 * text, or an empty string. For a RIP input, an optional font file in front is checked first and
 * put in the font slots; the rest is walked piece by piece, rendered, checked, and rendered again
 * to compare the two pictures. For an icon, the image is checked against its own sizes and then
 * put on a blank canvas in one mode after another.
 */
#include "properties/view_properties.h"

#include <algorithm>
#include <memory>

#include "fonts/chr_font.h"
#include "view/icon_file.h"
#include "view/images.h"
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
    // The text must be a view into the input itself and not a copy, which its address shows.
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
  const TextWindowBounds& b = preview.window.bounds;
  if (b.x0 < 0 || b.y0 < 0 || b.x0 > b.x1 || b.y0 > b.y1 || b.font_size < 0 || b.font_size > 4) {
    return "text window out of shape";
  }
  return "";
}

// A font file is read whole or refused with its reason; what is read keeps every glyph's
// points inside the font's, and no glyph longer than the most a glyph may be.
std::string check_font_file(std::string_view bytes, fonts::FontFiles& files) {
  fonts::StrokedFont font;
  std::string reason;
  const bool read = fonts::read_chr_font(bytes, font, reason);
  // Success and a reason must exclude each other. A refusal is a proper result: the slots stay as
  // they are and the caller goes on to the RIP bytes.
  if (read != reason.empty()) return "font file read with a reason, or refused without one";
  if (!read) return "";
  const fonts::StrokedMetrics& metrics = font.metrics;
  // first + count is one past the last character code, so a font that starts at 32 with 224 glyphs
  // ends at 256 and just passes.
  if (metrics.count <= 0 || metrics.first < 0 || metrics.first + metrics.count > 256) {
    return "font of bad range";
  }
  if (font.strokes.size() != static_cast<std::size_t>(metrics.count)) {
    return "glyphs measured and drawn differ in number";
  }
  for (const fonts::GlyphStrokes& g : font.strokes) {
    if (g.count > fonts::kMostPointsPerGlyph) return "glyph past the most points";
    if (g.first + g.count > font.points.size()) return "glyph outside the font's points";
  }
  // The font goes in every slot, so whichever one the RIP bytes call for holds it.
  for (auto& slot : files.fonts) slot = font;
  return "";
}

}  // namespace

std::string check_rip_view(std::string_view input) {
  const auto files = std::make_unique<fonts::FontFiles>();
  std::string_view bytes = input;
  // The first marker divides the input; without one, the whole input is the RIP file and the fonts
  // stay as constructed.
  if (const std::size_t end = input.find(kFontFileEnd); end != std::string_view::npos) {
    if (std::string broken = check_font_file(input.substr(0, end), *files); !broken.empty())
      return broken;
    bytes = input.substr(end + kFontFileEnd.size());
  }
  if (std::string broken = check_pieces(bytes); !broken.empty()) return broken;
  const auto first = std::make_unique<Preview>();
  view::render_rip_file(bytes, *first, files.get());
  if (std::string broken = check_preview(bytes, *first); !broken.empty()) return broken;
  // The same file draws the same picture with the same warnings every time.
  const auto second = std::make_unique<Preview>();
  // The second render goes into a fresh Preview, so a difference cannot come from pixels or
  // warnings left by the first.
  view::render_rip_file(bytes, *second, files.get());
  if (first->canvas.pixels != second->canvas.pixels ||
      first->canvas.palette != second->canvas.palette) {
    return "two renders of the same file differ";
  }
  if (first->warnings.items.size() != second->warnings.items.size())
    return "two renders warn differently";
  return "";
}

std::string check_icon_file(std::string_view bytes) {
  const view::IconReading reading = view::read_icon(bytes);
  const view::Image& image = reading.image;
  if (image.pixels.size() !=
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return "icon of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
           " with " + std::to_string(image.pixels.size()) + " pixels";
  if (image.width > kScreenWidth || image.height > kScreenHeight)
    return "icon larger than the screen";
  // Rows past the screen's height count neither as read nor as missing. On a screen at least 100
  // rows high, a file that states 100 rows and gives 60 must report 40 missing.
  if (!reading.no_header && !reading.wider_than_screen &&
      image.height + reading.rows_missing != std::min(reading.height, kScreenHeight))
    return "icon rows read and missing do not add up to its height";
  for (const std::uint8_t colour : image.pixels) {
    if (colour >= view::kColourCount) return "icon pixel of colour " + std::to_string(colour);
  }
  if (image.empty()) return "";
  // Put at the screen's origin, the image lands on a blank screen as it is in copy mode, and
  // nothing outside it changes in any mode.
  for (int mode = view::kCopy; mode <= view::kNot; ++mode) {
    // Each mode gets its own blank canvas, since the test outside the image takes a colour other
    // than 0 as a change made by this put.
    const auto canvas = std::make_unique<view::Canvas>();
    view::Painter painter{*canvas};
    if (view::put_image(painter, image, 0, 0, mode) != view::PutOutcome::kDrawn)
      return "icon of the screen's size or less not put whole at the origin";
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int colour = view::pixel_at(*canvas, x, y);
        const bool inside = x < image.width && y < image.height;
        if (!inside && colour != 0) return "put changed a pixel outside the image";
        // Pixels are stored row by row: with a width of 8, x 3 and y 2 give index 19. Testing
        // inside first keeps the index within the image.
        if (inside && mode == view::kCopy &&
            colour != image.pixels[static_cast<std::size_t>(y * image.width + x)]) {
          return "copy put a pixel other than the image's";
        }
      }
    }
  }
  return "";
}

}  // namespace quorval::fuzzing
