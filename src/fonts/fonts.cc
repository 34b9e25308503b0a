#include "fonts/fonts.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "fonts/chr_font.h"
#include "fonts/font_data.h"
#include "platform/folder_files.h"

namespace quorval::fonts {

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace quorval::fonts
