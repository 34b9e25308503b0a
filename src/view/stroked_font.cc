#include "view/stroked_font.h"

#include <algorithm>
#include <cmath>

#include "view/font_data.h"

namespace quorval::view {

namespace {

// The scale of each size 1 to 10, size 4 being the font's natural size, where one Hershey unit
// is one pixel. Sizes 1, 2 and 5 are measured on the reference renders; the others follow the
// same steps.
constexpr double kSizeScale[10] = {4.0 / 7, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 5.0 / 3, 2, 5.0 / 2, 3, 4};

// Where each font's glyphs sit: their width against their height, the baseline's distance
// below the text's top (base_offset + base_per_scale times the size's scale), and how many
// pixels left of the starting point the first glyph begins (gothic's capitals reach back one).
// Fonts 3, 4 and 8 are fitted to the reference renders; the others take font 3's placement.
struct Placement {
  double x_scale;
  double base_offset;
  double base_per_scale;
  double lead;
};
constexpr Placement kPlacement[kStrokedFontCount] = {
    {1.0, 2, 30, 0},     // 1 triplex
    {1.0, 2, 30, 0},     // 2 small
    {0.96, 2, 30, 0},    // 3 sans serif
    {1.03, 2.5, 30, 1},  // 4 gothic
    {1.0, 2, 30, 0},     // 5 script
    {1.0, 2, 30, 0},     // 6 simplex
    {1.0, 2, 30, 0},     // 7 triplex script
    {0.88, 9, 21, 0},    // 8 complex
    {1.0, 2, 30, 0},     // 9 european
    {1.0, 2, 30, 0},     // 10 bold
};

int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

struct Layout {
  const StrokedFontData* data;
  const Placement* place;
  double scale;
  int baseline;
};

Layout layout_of(const FontStyle& style) {
  const int font = std::clamp(style.font, 1, kStrokedFontCount) - 1;
  const double scale = kSizeScale[std::clamp(style.size, 1, 10) - 1];
  const Placement& place = kPlacement[font];
  const StrokedFontData& data = kStrokedFontData[font];
  // At the largest sizes a font's tallest glyphs would rise above the text's top otherwise.
  const int baseline = std::max(nearest(place.base_offset + place.base_per_scale * scale),
                                nearest(data.ascent * scale));
  return {&data, &place, scale, baseline};
}

// Bytes outside ' ' to '~' take the space's place: Hershey's text fonts hold only those.
const StrokedGlyph& glyph_of(const Layout& layout, char c) {
  const int code = static_cast<unsigned char>(c) - kFirstStrokedGlyph;
  return layout.data->glyphs[code >= 0 && code < kStrokedGlyphCount ? code : 0];
}

double advance_of(const Layout& layout, std::string_view text) {
  double total = 0;
  for (const char c : text) total += glyph_of(layout, c).advance / 100.0;
  return total * layout.scale;
}

}  // namespace

std::vector<Segment> stroked_text_segments(const FontStyle& style, int x, int y,
                                           std::string_view text) {
  std::vector<Segment> segments;
  if (style.font == kDefaultFont) return segments;
  const Layout layout = layout_of(style);
  const double x_scale = layout.scale * layout.place->x_scale;
  // Offsets along and below the line of text, turned a quarter to the left when vertical.
  const auto place = [&](int along, int below) {
    return style.direction == 0 ? std::pair{x + along, y + below} : std::pair{x + below, y - along};
  };
  double pen = -layout.place->lead;
  for (const char c : text) {
    const StrokedGlyph& glyph = glyph_of(layout, c);
    bool pen_down = false;
    std::pair<int, int> last{};
    for (int i = 0; i < glyph.count; ++i) {
      const StrokedPoint& p = layout.data->points[glyph.first + i];
      if (p.x == kPenUp) {
        pen_down = false;
        continue;
      }
      const auto point = place(nearest(pen + p.x * x_scale),
                               layout.baseline + nearest(p.y * layout.scale));
      const bool lone = !pen_down && (i + 1 == glyph.count ||
                                      layout.data->points[glyph.first + i + 1].x == kPenUp);
      if (pen_down || lone) {
        const auto from = pen_down ? last : point;
        segments.push_back({from.first, from.second, point.first, point.second});
      }
      last = point;
      pen_down = true;
    }
    pen += glyph.advance / 100.0 * layout.scale;
  }
  return segments;
}

std::size_t stroked_glyphs_within(const FontStyle& style, std::string_view text, int reach) {
  const Layout layout = layout_of(style);
  double pen = -layout.place->lead;
  std::size_t count = 0;
  for (const char c : text) {
    if (pen > reach) break;
    ++count;
    pen += glyph_of(layout, c).advance / 100.0 * layout.scale;
  }
  return count;
}

// Far past any screen, and far from the limits of an int, however long the text.
constexpr double kLongestExtent = 1 << 24;

TextExtent text_extent(const FontStyle& style, std::string_view text) {
  int along = 0;
  int across = 0;
  if (style.font == kDefaultFont) {
    const int size = std::clamp(style.size, 1, 10);
    along = nearest(std::min(8.0 * size * static_cast<double>(text.size()), kLongestExtent));
    across = 8 * size;
  } else {
    const Layout layout = layout_of(style);
    along = nearest(std::min(advance_of(layout, text) - layout.place->lead, kLongestExtent));
    across = layout.baseline + nearest(layout.data->descent * layout.scale) + 1;
    // A last glyph whose ink overhangs its advance (gothic capitals do) reaches further; only
    // the glyphs that can be drawn are looked at.
    const FontStyle horizontal{style.font, 0, style.size};
    const std::size_t drawn = stroked_glyphs_within(horizontal, text, kTextReach);
    for (const Segment& s : stroked_text_segments(horizontal, 0, 0, text.substr(0, drawn))) {
      along = std::max({along, s.x0 + 1, s.x1 + 1});
    }
  }
  return style.direction == 0 ? TextExtent{along, across} : TextExtent{across, along};
}

}  // namespace quorval::view
