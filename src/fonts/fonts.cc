#include "fonts/fonts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "fonts/chr_font.h"
#include "fonts/font_data.h"
#include "platform/folder_files.h"
#include "platform/whole_files.h"

namespace quorval::fonts {

namespace {

// The largest real font file is under 20 KiB; its offsets cannot reach past 64 KiB and a bit.
constexpr std::size_t kLargestFontFile = 1 << 20;

// The 8 x 8 font's capitals fill the top seven of its rows.
constexpr int kBitmapCapitalRows = 7;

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
  const StrokedMetrics& metrics = stroked_metrics(font);
  const HersheyFont& shapes = kHersheyFonts[font - 1];
  StrokedFont built;
  built.metrics = metrics;
  built.outline_pen = font == kStrokedFontCount ? kOutlinePen : 0;
  const double inset = built.outline_pen / 2.0;
  for (int i = 0; i < metrics.count; ++i) {
    const GlyphMetrics& m = metrics.glyphs[i];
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
    built.strokes.push_back({first, static_cast<std::uint32_t>(built.points.size()) - first});
  }
  return built;
}

}  // namespace

void read_font_files(const std::string& directory, FontFiles& files,
                     std::vector<std::string>& problems) {
  std::string reason;
  FolderIndex index;
  if (!index.read(directory, reason)) {
    problems.push_back(directory + ": cannot read the folder: " + reason +
                       "; fonts 1 to 10 drawn with stand-ins");
    return;
  }
  for (int font = 1; font <= kStrokedFontCount; ++font) {
    const std::string* entry = index.find(stroked_metrics(font).file);
    if (entry == nullptr) continue;
    const std::string path = index.path_of(*entry);
    StrokedFont read;
    if (read_font_file(path, read, reason)) {
      read.metrics.file = stroked_metrics(font).file;
      files.fonts[font_slot(font)] = std::move(read);
    } else {
      problems.push_back(path + ": " + reason + "; font " + std::to_string(font) +
                         " drawn with a stand-in");
    }
  }
}

const StrokedFont& stand_in(int font) {
  static const std::array<StrokedFont, kStrokedFontCount> stand_ins = [] {
    std::array<StrokedFont, kStrokedFontCount> built;
    for (int f = 1; f <= kStrokedFontCount; ++f) built[font_slot(f)] = build_stand_in(f);
    return built;
  }();
  return stand_ins[font_slot(font)];
}

const StrokedFont& stroked_font(const FontStyle& style) {
  if (style.files != nullptr) {
    const std::optional<StrokedFont>& read = style.files->fonts[font_slot(style.font)];
    if (read) return *read;
  }
  return stand_in(style.font);
}

bool drawn_by_stand_in(const FontStyle& style) {
  if (style.font == kDefaultFont) return false;
  return &stroked_font(style) == &stand_in(style.font);
}

TextExtent text_extent(const FontStyle& style, std::string_view text) {
  if (style.font == kDefaultFont) {
    return text_extent(kDefaultFont, style.size, style.direction, text);
  }
  return text_extent(stroked_font(style).metrics, style.size, style.direction, text);
}

int pen_travel(const FontStyle& style, std::string_view text) {
  if (style.font == kDefaultFont) return text_extent(kDefaultFont, style.size, 0, text).width;
  return pen_travel(stroked_font(style).metrics, style.size, text);
}

LabelGlyphs label_glyphs(const FontStyle& style, std::string_view text) {
  // The terminals take these for the letters that hang below the line, in every font: not
  // commas or brackets, nor the other letters some fonts draw below it.
  const bool descends = text.find_first_of("gjpqyQ") != std::string_view::npos;
  if (style.font == kDefaultFont) {
    const int size = clamped_size(style.size);
    return {0, kBitmapCapitalRows * size - 1, size, descends, 0};
  }
  // Fonts 7 to 10 place their labels a pixel lower than the others.
  constexpr int kLabelSink[kStrokedFontCount] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
  const StrokedMetrics& font = stroked_font(style).metrics;
  const SizeScale scale = size_scale(style.size);
  // The capitals reach as high as the font draws its H, short of the height its header gives.
  const GlyphMetrics* capital = glyph_metrics(font, 'H');
  const int capitals = capital != nullptr && capital->left <= capital->right
                           ? scaled(capital->top, scale)
                           : scaled(font.cap, scale);
  return {baseline_offset(font, scale) - capitals, capitals, scaled(-font.descent, scale),
          descends, kLabelSink[font_slot(style.font)]};
}

}  // namespace quorval::fonts
