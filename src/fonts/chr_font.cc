#include "fonts/chr_font.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace quorval::fonts {

namespace {

// After the copyright text and its end mark: the offset of the font's header.
constexpr char kTextEnd = '\x1a';
// The font's header: a '+', the glyph count, the first byte, the strokes' offset and the
// heights, then each glyph's offset (two bytes) and width (one byte).
constexpr char kStrokedMark = '+';
constexpr std::size_t kHeaderSize = 16;

int byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

int word_at(std::string_view bytes, std::size_t at) {
  return byte_at(bytes, at) | byte_at(bytes, at + 1) << 8;
}

int signed_byte_at(std::string_view bytes, std::size_t at) {
  const int v = byte_at(bytes, at);
  return v >= 128 ? v - 256 : v;
}

// A coordinate is the low seven bits of its byte, as a signed number.
int seven_bits(int byte) { return (byte & 0x40) != 0 ? (byte & 0x7F) - 128 : byte & 0x7F; }

// Each point is two bytes; their high bits say what it does: both clear ends the glyph, the
// first alone moves the pen, both draw. The second alone is a mark the drawing ignores, the
// pen moving there.
bool ends_glyph(std::string_view bytes, std::size_t at) {
  return (byte_at(bytes, at) & 0x80) == 0 && (byte_at(bytes, at + 1) & 0x80) == 0;
}

// The points of every glyph that begins at an even distance from the strokes' start, or of
// every one at an odd distance: each pair of bytes read once however many glyphs share it, so
// that the font takes what its file holds and no more. A glyph is a run of these points.
struct PointStream {
  std::size_t from = 0;     // the file offset of the stream's first point
  std::uint32_t first = 0;  // that point's place in the font's points
  bool read = false;
};

void read_stream(std::string_view bytes, std::size_t from, std::size_t end, PointStream& stream,
                 StrokedFont& font) {
  stream = {from, static_cast<std::uint32_t>(font.points.size()), true};
  for (std::size_t at = from; at + 1 < end; at += 2) {
    const int b1 = byte_at(bytes, at);
    const int b2 = byte_at(bytes, at + 1);
    font.points.push_back({seven_bits(b1) * kStrokeUnit, seven_bits(b2) * kStrokeUnit,
                           (b1 & 0x80) != 0 && (b2 & 0x80) != 0});
  }
}

// The glyph's advance, and the box its strokes cover (left > right where it has none). The
// points are whole font units, so the box is found in sixteenths and divided once.
GlyphMetrics measured(const StrokedFont& font, GlyphStrokes glyph, int advance) {
  std::int32_t left = INT32_MAX, right = INT32_MIN, bottom = INT32_MAX, top = INT32_MIN;
  const StrokePoint* points = font.points.data() + glyph.first;
  for (std::uint32_t n = 1; n < glyph.count; ++n) {
    if (!points[n].draw) continue;
    const StrokePoint& from = points[n - 1];
    const StrokePoint& to = points[n];
    left = std::min({left, from.x, to.x});
    right = std::max({right, from.x, to.x});
    bottom = std::min({bottom, from.y, to.y});
    top = std::max({top, from.y, to.y});
  }
  if (left > right) return {static_cast<std::uint8_t>(advance), 0, -1, 0, -1};
  return {static_cast<std::uint8_t>(advance), static_cast<std::int8_t>(left / kStrokeUnit),
          static_cast<std::int8_t>(right / kStrokeUnit),
          static_cast<std::int8_t>(bottom / kStrokeUnit),
          static_cast<std::int8_t>(top / kStrokeUnit)};
}

}  // namespace

bool read_chr_font(std::string_view bytes, StrokedFont& font, std::string& reason) {
  const std::size_t end_mark = bytes.find(kTextEnd);
  if (end_mark == std::string_view::npos || end_mark + 3 > bytes.size()) {
    reason = "not a BGI font file (no header)";
    return false;
  }
  const auto header = static_cast<std::size_t>(word_at(bytes, end_mark + 1));
  if (header + kHeaderSize > bytes.size()) {
    reason = "ends before its font header";
    return false;
  }
  if (bytes[header] != kStrokedMark) {
    reason = "not a stroked font";
    return false;
  }
  const auto count = static_cast<std::size_t>(word_at(bytes, header + 1));
  const auto first = static_cast<std::size_t>(byte_at(bytes, header + 4));
  const auto strokes = header + static_cast<std::size_t>(word_at(bytes, header + 5));
  if (count == 0) {
    reason = "holds no glyphs";
    return false;
  }
  if (first + count > 256) {
    reason = "holds " + std::to_string(count) + " glyphs from byte " + std::to_string(first) +
             ", past the 256 bytes";
    return false;
  }
  const std::size_t offsets = header + kHeaderSize;
  const std::size_t widths = offsets + 2 * count;
  if (widths + count > bytes.size() || strokes >= bytes.size()) {
    reason = "ends before its tables";
    return false;
  }
  StrokedFont read;
  auto glyphs = std::make_shared<std::vector<GlyphMetrics>>();
  // No glyph begins past 64 KiB from the strokes' start, nor goes on past its most points.
  const std::size_t reach =
      std::min(bytes.size(), strokes + 0xFFFF + 2 * std::size_t{kMostPointsPerGlyph} + 2);
  PointStream streams[2];
  for (std::size_t i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(word_at(bytes, offsets + 2 * i));
    const std::size_t at = strokes + offset;
    if (at >= bytes.size()) {
      reason = "glyph " + std::to_string(first + i) + "'s strokes lie past the file's end";
      return false;
    }
    PointStream& stream = streams[offset % 2];
    if (!stream.read) read_stream(bytes, strokes + offset % 2, reach, stream, read);
    std::uint32_t points = 0;
    for (std::size_t p = at; points < kMostPointsPerGlyph && p + 1 < reach && !ends_glyph(bytes, p);
         p += 2) {
      ++points;
    }
    const GlyphStrokes glyph{stream.first + static_cast<std::uint32_t>((at - stream.from) / 2),
                             points};
    read.strokes.push_back(glyph);
    glyphs->push_back(measured(read, glyph, byte_at(bytes, widths + i)));
  }
  read.metrics = {{},
                  signed_byte_at(bytes, header + 8),
                  signed_byte_at(bytes, header + 10),
                  static_cast<int>(first),
                  static_cast<int>(count),
                  glyphs->data()};
  read.read_glyphs = std::move(glyphs);
  font = std::move(read);
  return true;
}

}  // namespace quorval::fonts
