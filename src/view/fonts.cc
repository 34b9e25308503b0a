#include "view/fonts.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/folder_files.h"
#include "view/bitmap_font.h"
#include "view/chr_font.h"
#include "view/font_data.h"
#include "view/shapes.h"

namespace quorval::view {

namespace {

struct Segment {
  int x0, y0, x1, y1;
};

// The largest real font file is under 20 KiB; its offsets cannot reach past 64 KiB and a bit.
constexpr std::size_t kLargestFontFile = 1 << 20;

// Font 10's stand-in draws each stroke as the outline of a pen this wide, in font units, as the
// terminals' bold face is hollow.
constexpr int kOutlinePen = 7;

bool read_font_file(const std::string& path, StrokedFont& font, std::string& reason) {
  std::string bytes;
  if (!read_file_start(path, kLargestFontFile + 1, bytes, reason)) {
    reason = "cannot be read: " + reason;
    return false;
  }
  if (bytes.size() > kLargestFontFile) {
    reason = "is too large to be a font file";
    return false;
  }
  return read_chr_font(bytes, font, reason);
}

// A Hershey glyph's ink box, in Hershey's units (y growing downwards).
struct HersheyBox {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

// Maps v from [from0, from1] onto [to0, to1], in sixteenths; a span of no width lands in the
// middle of the other.
std::int32_t mapped(int v, int from0, int from1, double to0, double to1) {
  const double t = from1 == from0 ? 0.5 : static_cast<double>(v - from0) / (from1 - from0);
  return static_cast<std::int32_t>(std::lround((to0 + t * (to1 - to0)) * kStrokeUnit));
}

// Each glyph of the stand-in takes the advance of the font's metrics, and Hershey's shape of
// the same byte fitted into the box the font's own glyph covers: so its ink begins and ends
// where the terminal's does, at every size. An outlined font's strokes keep half the pen's
// width inside that box.
StrokedFont build_stand_in(int font) {
  const fonts::StrokedMetrics& metrics = fonts::stroked_metrics(font);
  const HersheyFont& shapes = kHersheyFonts[font - 1];
  StrokedFont built;
  built.cap = metrics.cap;
  built.descent = metrics.descent;
  built.first = metrics.first;
  built.outline_pen = font == kStrokedFontCount ? kOutlinePen : 0;
  const double inset = built.outline_pen / 2.0;
  for (int i = 0; i < metrics.count; ++i) {
    const fonts::GlyphMetrics& m = metrics.glyphs[i];
    const auto first = static_cast<std::uint32_t>(built.points.size());
    const int code = metrics.first + i - kFirstHersheyGlyph;
    if (m.left <= m.right && code >= 0 && code < kHersheyGlyphCount) {
      const HersheyGlyph& glyph = shapes.glyphs[code];
      const HersheyPoint* points = shapes.points + glyph.first;
      HersheyBox box;
      for (std::uint16_t n = 0; n < glyph.count; ++n) {
        if (points[n].x == kPenUp) continue;
        box = {std::min<int>(box.x0, points[n].x), std::min<int>(box.y0, points[n].y),
               std::max<int>(box.x1, points[n].x), std::max<int>(box.y1, points[n].y)};
      }
      const double x0 = std::min(m.left + inset, (m.left + m.right) / 2.0);
      const double x1 = std::max(m.right - inset, (m.left + m.right) / 2.0);
      const double top = std::max(m.top - inset, (m.bottom + m.top) / 2.0);
      const double bottom = std::min(m.bottom + inset, (m.bottom + m.top) / 2.0);
      bool pen_down = false;
      for (std::uint16_t n = 0; n < glyph.count; ++n) {
        if (points[n].x == kPenUp) {
          pen_down = false;
          continue;
        }
        const StrokePoint p{mapped(points[n].x, box.x0, box.x1, x0, x1),
                            mapped(points[n].y, box.y0, box.y1, top, bottom), pen_down};
        // A stroke of one point is a dot.
        const bool lone = !pen_down && (n + 1 == glyph.count || points[n + 1].x == kPenUp);
        built.points.push_back(p);
        if (lone) built.points.push_back({p.x, p.y, true});
        pen_down = true;
      }
    }
    built.glyphs.push_back(
        {m.advance, first, static_cast<std::uint32_t>(built.points.size()) - first});
  }
  return built;
}

// Where font 1 to 10 is kept in a table of ten.
std::size_t slot(int font) {
  return static_cast<std::size_t>(std::clamp(font, 1, kStrokedFontCount) - 1);
}

const StrokedFont& stroked_font(const FontStyle& style) {
  if (style.files != nullptr && style.files->fonts[slot(style.font)]) {
    return *style.files->fonts[slot(style.font)];
  }
  return stand_in(style.font);
}

const StrokedGlyph* glyph_of(const StrokedFont& font, unsigned char byte) {
  const int index = byte - font.first;
  return index >= 0 && index < static_cast<int>(font.glyphs.size())
             ? &font.glyphs[static_cast<std::size_t>(index)]
             : nullptr;
}

int to_pixels(std::int32_t sixteenths, fonts::SizeScale scale) {
  return static_cast<int>(static_cast<long long>(sixteenths) * scale.multiplier /
                          (static_cast<long long>(scale.divisor) * kStrokeUnit));
}

// The sum of the glyphs' advances, in font units, however long the text (capped far past any
// screen).
long long advance_units(const StrokedFont& font, std::string_view text) {
  long long units = 0;
  for (const char c : text) {
    if (units > (1 << 24)) break;
    if (const StrokedGlyph* g = glyph_of(font, static_cast<unsigned char>(c))) units += g->advance;
  }
  return units;
}

// Draws the outline of a broad pen along the strokes: the pen's pixels gathered in a mask over
// the glyph (as far as the viewport shows it), and those of the mask beside a pixel outside it
// drawn.
void draw_outlined(Painter& painter, const std::vector<Segment>& strokes, int radius, int colour) {
  if (strokes.empty()) return;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const Segment& s : strokes) {
    x0 = std::min({x0, s.x0, s.x1});
    y0 = std::min({y0, s.y0, s.y1});
    x1 = std::max({x1, s.x0, s.x1});
    y1 = std::max({y1, s.y0, s.y1});
  }
  x0 -= radius;
  y0 -= radius;
  x1 += radius;
  y1 += radius;
  const Rect& v = painter.viewport;
  painter.crossed |= (x0 < v.x0 ? kLeftEdge : 0u) | (x1 > v.x1 ? kRightEdge : 0u) |
                     (y0 < v.y0 ? kTopEdge : 0u) | (y1 > v.y1 ? kBottomEdge : 0u);
  // The mask reaches one pixel past what is drawn, so that its edge there is known.
  x0 = std::max(x0, v.x0) - 1;
  y0 = std::max(y0, v.y0) - 1;
  x1 = std::min(x1, v.x1) + 1;
  y1 = std::min(y1, v.y1) + 1;
  if (x0 + 2 > x1 || y0 + 2 > y1) return;
  const int width = x1 - x0 + 1;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width * (y1 - y0 + 1)), 0);
  const auto at = [&](int x, int y) {
    return mask.begin() + static_cast<std::ptrdiff_t>((y - y0) * width + (x - x0));
  };
  std::vector<int> half(static_cast<std::size_t>(radius + 1));
  for (int dy = 0; dy <= radius; ++dy) {
    half[static_cast<std::size_t>(dy)] =
        static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
  }
  const auto stamp = [&](int cx, int cy) {
    for (int dy = -radius; dy <= radius; ++dy) {
      const int y = cy + dy;
      if (y < y0 || y > y1) continue;
      const int w = half[static_cast<std::size_t>(std::abs(dy))];
      const int from = std::max(cx - w, x0);
      const int to = std::min(cx + w, x1);
      if (from <= to) std::fill(at(from, y), at(to, y) + 1, std::uint8_t{1});
    }
  };
  for (const Segment& s : strokes) {
    const int steps = std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    for (int i = 0; i < steps; ++i) {
      stamp(s.x0 + (s.x1 - s.x0) * i / steps, s.y0 + (s.y1 - s.y0) * i / steps);
    }
    stamp(s.x1, s.y1);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    for (int x = x0 + 1; x < x1; ++x) {
      if (*at(x, y) != 0 &&
          (*at(x - 1, y) == 0 || *at(x + 1, y) == 0 || *at(x, y - 1) == 0 || *at(x, y + 1) == 0)) {
        plot(painter, x, y, colour);
      }
    }
  }
}

// Font 0 is the 8 x 8 bitmap font, each pixel a square of the size; vertical text runs
// upwards, its glyphs turned a quarter to the left.
void draw_bitmap_text(Painter& painter, const FontStyle& style, int x, int y, std::string_view text,
                      int colour) {
  const BitmapFont& font = cp437_font_8x8();
  const int size = std::clamp(style.size, 1, 10);
  const int advance = font.width * size;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = static_cast<unsigned char>(text[i]);
    const int offset = static_cast<int>(i) * advance;
    if (offset > kTextReach) {
      painter.crossed |= style.direction == 0 ? kRightEdge : kTopEdge;
      return;
    }
    for (int row = 0; row < font.height; ++row) {
      for (int column = 0; column < font.width; ++column) {
        if (!glyph_pixel(font, glyph, column, row)) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) {
            if (style.direction == 0) {
              plot(painter, x + offset + column * size + dx, y + row * size + dy, colour);
            } else {
              plot(painter, x + row * size + dy, y - offset - column * size - dx, colour);
            }
          }
        }
      }
    }
  }
}

}  // namespace

void read_font_files(const std::string& directory, FontFiles& files,
                     std::vector<std::string>& problems) {
  std::string reason;
  if (!folder_readable(directory, reason)) {
    problems.push_back(directory + ": cannot read the folder: " + reason +
                       "; fonts 1 to 10 drawn with stand-ins");
    return;
  }
  for (int font = 1; font <= kStrokedFontCount; ++font) {
    std::string path;
    if (!find_file_any_case(directory, fonts::stroked_metrics(font).file, path)) continue;
    StrokedFont read;
    if (read_font_file(path, read, reason)) {
      files.fonts[slot(font)] = std::move(read);
    } else {
      problems.push_back(path + ": " + reason + "; font " + std::to_string(font) +
                         " drawn with a stand-in");
    }
  }
}

const StrokedFont& stand_in(int font) {
  static const std::array<StrokedFont, kStrokedFontCount> stand_ins = [] {
    std::array<StrokedFont, kStrokedFontCount> built;
    for (int f = 1; f <= kStrokedFontCount; ++f) built[slot(f)] = build_stand_in(f);
    return built;
  }();
  return stand_ins[slot(font)];
}

bool drawn_by_stand_in(const FontStyle& style) {
  if (style.font == kDefaultFont) return false;
  return &stroked_font(style) == &stand_in(style.font);
}

TextExtent text_extent(const FontStyle& style, std::string_view text) {
  if (style.font == kDefaultFont || style.files == nullptr) {
    return fonts::text_extent(style.font, style.size, style.direction, text);
  }
  const StrokedFont& font = stroked_font(style);
  const fonts::SizeScale scale = fonts::size_scale(style.size);
  const int along = static_cast<int>(advance_units(font, text) * scale.multiplier / scale.divisor);
  const int across = fonts::scaled(font.cap - font.descent, scale);
  return style.direction == 0 ? TextExtent{along, across} : TextExtent{across, along};
}

int pen_travel(const FontStyle& style, std::string_view text) {
  if (style.font == kDefaultFont) return text_extent({kDefaultFont, 0, style.size}, text).width;
  const StrokedFont& font = stroked_font(style);
  const fonts::SizeScale scale = fonts::size_scale(style.size);
  long long pen = 0;
  for (const char c : text) {
    if (pen > (1 << 24)) break;
    const StrokedGlyph* glyph = glyph_of(font, static_cast<unsigned char>(c));
    if (glyph != nullptr) pen += fonts::scaled(glyph->advance, scale);
  }
  return static_cast<int>(pen);
}

void draw_text(Painter& painter, const FontStyle& style, int x, int y, std::string_view text,
               int colour) {
  if (style.font == kDefaultFont) {
    draw_bitmap_text(painter, style, x, y, text, colour);
    return;
  }
  const StrokedFont& font = stroked_font(style);
  const fonts::SizeScale scale = fonts::size_scale(style.size);
  const int baseline = fonts::scaled(font.cap - font.descent, scale);
  const bool vertical = style.direction != 0;
  // A vertical text's pen starts as far below y as the text measures, so that it ends at y.
  const int start = vertical ? text_extent(style, text).height : 0;
  const auto place = [&](int along, int above) {
    return vertical ? Point{x + baseline - above, y + start - along}
                    : Point{x + along, y + baseline - above};
  };
  const int radius = font.outline_pen > 0 ? std::max(1, fonts::scaled(font.outline_pen, scale) / 2)
                                          : 0;
  const LineStyle solid;
  std::vector<Segment> strokes;
  int pen = 0;
  for (const char c : text) {
    if (!vertical && pen > kTextReach) {
      painter.crossed |= kRightEdge;
      break;
    }
    const StrokedGlyph* glyph = glyph_of(font, static_cast<unsigned char>(c));
    if (glyph == nullptr) continue;
    // A vertical text's glyphs never pass its end but where a text too long for any screen was
    // measured only so far; the rest of it lies far below the screen.
    if (vertical && pen + fonts::scaled(glyph->advance, scale) > start) break;
    // Far below the screen, a vertical text's glyphs are skipped until they come near it.
    if (start - pen <= kTextReach) {
      Point last{};
      strokes.clear();
      for (std::uint32_t i = 0; i < glyph->count; ++i) {
        const StrokePoint& p = font.points[glyph->first + i];
        const Point point = place(pen + to_pixels(p.x, scale), to_pixels(p.y, scale));
        if (p.draw && i > 0) strokes.push_back({last.x, last.y, point.x, point.y});
        last = point;
      }
      if (radius > 0) {
        draw_outlined(painter, strokes, radius, colour);
      } else {
        for (const Segment& s : strokes) {
          draw_line(painter, {s.x0, s.y0}, {s.x1, s.y1}, solid, colour);
        }
      }
    } else {
      painter.crossed |= kBottomEdge;
    }
    pen += fonts::scaled(glyph->advance, scale);
  }
}

LabelBox label_box(const FontStyle& style, bool with_descenders) {
  if (style.font == kDefaultFont) {
    const int size = std::clamp(style.size, 1, 10);
    return {0, (with_descenders ? 8 : 7) * size};
  }
  const StrokedFont& font = stroked_font(style);
  const fonts::SizeScale scale = fonts::size_scale(style.size);
  const int cap = fonts::scaled(font.cap, scale);
  const int depth = fonts::scaled(-font.descent, scale);
  return {fonts::scaled(font.cap - font.descent, scale) - cap, cap + depth};
}

}  // namespace quorval::view
