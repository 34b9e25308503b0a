// The text window as the viewer shows it: what it draws, and its warnings.
#include "view/text_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/bitmap_font.h"

namespace quorval::view {
namespace {

void feed(TextWindow& w, std::string_view bytes, int line = 1) { feed_text(w, bytes, line); }

// A window of 10 x 4 cells of 8 x 8 at cell (2, 3) of the screen.
TextWindow window(bool wrap) {
  TextWindow w;
  // The corners are inclusive cells: columns 2 to 11 make 10, rows 3 to 6 make 4. The last value
  // picks the 8 x 8 font.
  set_text_window(w, {2, 3, 11, 6, wrap, 0});
  return w;
}

// Joins each warning's line number to its text, so one comparison checks both, and the order too.
std::vector<std::string> texts(const Warnings& warnings) {
  std::vector<std::string> out;
  for (const Warning& w : warnings.items) out.push_back(std::to_string(w.line) + ": " + w.text);
  return out;
}

TEST(TextWindow, WarnsOfLinesWrappedOverwrittenScrolledAwayAndStoppedAtAnEdge) {
  Warnings warnings;
  TextWindow w = window(true);
  feed_text(w, "short\r\n", 5);
  feed_text(w, "a line too long for it\r\n", 6);  // three rows
  feed_text(w, "0123456789\r\n", 7);              // fits exactly
  feed_text(w, "another long line\r\n", 8);       // line 6's rows go, counted once
  finish_text_window(w, warnings);
  EXPECT_EQ(texts(warnings),
            (std::vector<std::string>{
                "6: 2 lines wrapped at the text window's right edge (first at line 6)",
                "5: 2 lines scrolled out of the top of the text window (first at line 5)"}));

  Warnings held;
  TextWindow wide;
  set_text_window(wide, {3, 4, 87, 5, false, 3});
  for (int line = 1; line <= 4; ++line) feed_text(wide, "text\r\n", line);
  finish_text_window(wide, held);
  EXPECT_EQ(texts(held),
            (std::vector<std::string>{
                "2: 2 lines written over in the text window's bottom row (first at line 2)"}));

  Warnings stopped;
  TextWindow edges = window(false);
  feed_text(edges, "\x1b[99C\r\n", 3);
  feed_text(edges, "\x1b[2C\r\n", 4);  // inside the window: not stopped
  feed_text(edges, "\x1b[99A\x1b[99D\r\n", 5);
  finish_text_window(edges, stopped);
  EXPECT_EQ(texts(stopped),
            (std::vector<std::string>{"3: 2 lines moved the cursor past the text window's edge, "
                                      "where it stopped (first at line 3)"}));

  Warnings none;
  TextWindow quiet = window(false);
  feed_text(quiet, "fits\r\n", 1);
  finish_text_window(quiet, none);
  EXPECT_TRUE(none.items.empty());
}

TEST(TextWindow, DrawsWrittenCellsInTheirFontSize) {
  const unsigned char glyph = 0xDB;  // the full block: every pixel of the cell is foreground
  struct DrawCase {
    int font_size, width, height;
  };
  for (const DrawCase c : {DrawCase{0, 8, 8}, {1, 7, 8}, {2, 8, 14}, {3, 7, 14}, {4, 16, 14}}) {
    SCOPED_TRACE(c.font_size);
    TextWindow w;
    set_text_window(w, {1, 1, 3, 2, true, c.font_size});
    // Writes the first cell, skips the second and puts a blank in the third, so one row holds a
    // drawn, an untouched and an erased cell.
    feed(w, std::string("\x1b[1;5;34;42m") + static_cast<char>(glyph) + "\x1b[C\x1b[0m ");
    Canvas canvas;
    // Colour 6 is in none of the attributes written, so a pixel still holding it was not drawn.
    canvas.pixels.assign(canvas.pixels.size(), 6);
    draw_text_window(w, canvas);
    const int left = c.width, top = c.height;
    EXPECT_EQ(pixel_at(canvas, left, top), 9);  // bright blue, blinking shown lit
    EXPECT_EQ(pixel_at(canvas, left + c.width - 1, top + c.height - 1), 9);
    EXPECT_EQ(pixel_at(canvas, left - 1, top), 6);            // outside the window
    EXPECT_EQ(pixel_at(canvas, left + c.width, top), 6);      // a cell never written
    EXPECT_EQ(pixel_at(canvas, left + 2 * c.width, top), 0);  // a space on black
    EXPECT_EQ(pixel_at(canvas, left, top + c.height), 6);
  }
}

TEST(TextWindow, DrawsTheGlyphsColumnsAndRows) {
  // Size 3 draws from the 7 x 14 font, but is held to the first seven columns of this one.
  const fonts::BitmapFont& font = fonts::cp437_font_8x14();
  for (const int font_size : {3, 4}) {
    SCOPED_TRACE(font_size);
    TextWindow w;
    set_text_window(w, {0, 0, 1, 0, true, font_size});
    feed(w, "\x1b[32;41mA");
    Canvas canvas;
    draw_text_window(w, canvas);
    const int scale = font_size == 4 ? 2 : 1;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 7 * scale; ++x) {
        // At size 4 two pixels share a glyph column: x of 4 and 5 both read column 2. ANSI green
        // is screen colour 2, ANSI red is 4.
        EXPECT_EQ(pixel_at(canvas, x, y), fonts::glyph_pixel(font, 'A', x / scale, y) ? 2 : 4)
            << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace quorval::view
