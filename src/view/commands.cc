#include "view/commands.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "view/image_commands.h"
#include "view/text_drawing.h"

namespace quorval::view {

namespace {

// Both corners belong to the rectangle, hence the - 1.
constexpr Rect kFullScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
// The farthest from the screen's origin that text may move a stored position, 1,048,576 pixels:
// far off the screen, yet small enough that adding a text's width to it stays within an int.
constexpr int kPositionReach = 1 << 20;
constexpr TextWindowBounds kFullTextWindow{};

// What a command holds besides its MegaNum parameters.
struct Context {
  std::string_view text;  // the rest of its arguments
  int line;
  const std::string& name;
};

// Each command's parameters by name, one int for each MegaNum of its row in the table, in
// order: a parameter no drawing uses is named too, so that none is left out unseen.
struct NoParameters {};
struct Corners {
  int x0, y0, x1, y1;
};
struct At {
  int x, y;
};
struct TextWindowParameters {
  int x0, y0, x1, y1, wrap, font_size;
};
struct ColourParameter {
  int colour;
};
struct PaletteParameters {
  int colours[kColourCount];
};
struct PaletteEntry {
  int index, colour;
};
struct FontParameters {
  int font, direction, size;
};
struct CircleParameters {
  int x, y, radius;
};
struct EllipseParameters {
  int x, y, x_radius, y_radius;
};
struct ArcParameters {
  int x, y, start, end, radius;
};
struct EllipseArcParameters {
  int x, y, start, end, x_radius, y_radius;
};
struct BezierParameters {
  int x0, y0, x1, y1, x2, y2, x3, y3, segments;
};
struct PointCount {
  int count;  // the text holds the points, four digits each
};
struct FloodFillParameters {
  int x, y, border;
};
struct LineStyleParameters {
  int style, user_pattern, thickness;
};
struct FillStyleParameters {
  int pattern, colour;
};
struct UserPatternParameters {
  int rows[8];
  int colour;
};
struct TextBlockParameters {
  int x0, y0, x1, y1, reserved;
};
struct BlockLineParameters {
  int justify;
};
// The group ties radio and check buttons together for a caller's clicks; it draws nothing.
struct ButtonStyleParameters {
  int width, height, orientation, flags, bevel_size, label_colour, shadow_colour, bright, dark,
      surface, group, flags2, underline_colour, corner_colour;
};
struct ButtonParameters {
  int x0, y0, x1, y1, hotkey, flags, reserved;
};
struct CopyParameters {
  int x0, y0, x1, y1, reserved;
};
struct PasteParameters {
  int x, y, mode, reserved;
};
struct IconParameters {
  int x, y, mode, to_clipboard, reserved;
};

// The parts of the drawing state, each by its type, so that a handler names those it takes.
template <typename Part>
Part& part(DrawingState& s) {
  using Plain = std::remove_const_t<Part>;
  if constexpr (std::is_same_v<Plain, Painter>) {
    return s.painter;
  } else if constexpr (std::is_same_v<Plain, Pen>) {
    return s.pen;
  } else if constexpr (std::is_same_v<Plain, Fill>) {
    return s.fill;
  } else if constexpr (std::is_same_v<Plain, TextState>) {
    return s.text;
  } else if constexpr (std::is_same_v<Plain, ButtonStyle>) {
    return s.button;
  } else if constexpr (std::is_same_v<Plain, Image>) {
    return s.clipboard;
  } else if constexpr (std::is_same_v<Plain, IconShelf>) {
    return s.icons;
  } else if constexpr (std::is_same_v<Plain, Canvas>) {
    return s.preview.canvas;
  } else if constexpr (std::is_same_v<Plain, TextWindow>) {
    return s.preview.window;
  } else {
    static_assert(std::is_same_v<Plain, Warnings>, "not a part of the drawing state");
    return s.preview.warnings;
  }
}

template <typename Parameters>
constexpr std::size_t parameter_count() {
  if constexpr (std::is_empty_v<Parameters>) {
    return 0;
  } else {
    static_assert(std::is_trivially_copyable_v<Parameters> &&
                  sizeof(Parameters) % sizeof(int) == 0);
    return sizeof(Parameters) / sizeof(int);
  }
}

// A handler: the command's parameters, its context, and the parts it reads or changes.
template <typename Parameters, typename... Parts>
void call(void (*handle)(const Parameters&, const Context&, Parts&...), DrawingState& s,
          const int* numbers, const Context& context) {
  Parameters parameters{};
  if constexpr (parameter_count<Parameters>() > 0) {
    std::memcpy(&parameters, numbers, sizeof parameters);
  }
  handle(parameters, context, part<Parts>(s)...);
}

template <typename Parameters, typename... Parts>
constexpr std::size_t count_of(void (*)(const Parameters&, const Context&, Parts&...)) {
  return parameter_count<Parameters>();
}

using Runner = void (*)(DrawingState&, const int*, const Context&);

template <auto Handle>
void run(DrawingState& s, const int* numbers, const Context& context) {
  call(Handle, s, numbers, context);
}

// Whether a command draws on or reads the screen, or replaces the text window's cells, so that
// the text written before it must be on the canvas first; of those that do not, whether one sets
// only a style, so that the viewport holds what it held; of those that do, whether one keeps
// Painter::colours_held itself.
enum class Screen { kTouched, kLeft, kStyle, kKeepsTrack };

struct Command {
  std::string_view name;
  std::string_view widths;  // the digits of each MegaNum parameter; the rest is text
  Runner run;
  std::size_t named;  // the parameters the handler names
  Screen screen;
};

template <auto Handle>
constexpr Command command(std::string_view name, std::string_view widths,
                          Screen screen = Screen::kTouched) {
  return {name, widths, run<Handle>, count_of(Handle), screen};
}

Point at(const Painter& painter, int x, int y) {
  return {painter.viewport.x0 + x, painter.viewport.y0 + y};
}

void reset_windows(const NoParameters&, const Context&, Painter& painter, TextWindow& window) {
  painter.canvas.pixels.assign(painter.canvas.pixels.size(), 0);
  painter.canvas.palette = kDefaultPalette;
  painter.viewport = kFullScreen;
  reset_text_window(window, kFullTextWindow);
}

void text_window(const TextWindowParameters& p, const Context& c, TextWindow& window,
                 Warnings& warnings) {
  TextWindowBounds bounds{p.x0, p.y0, p.x1, p.y1, p.wrap != 0, p.font_size};
  if (bounds.font_size > 4) bounds.font_size = 0;
  const int columns = kScreenWidth / cell_size(bounds.font_size).width;
  const int rows = kScreenHeight / cell_size(bounds.font_size).height;
  if (bounds.x1 >= columns || bounds.y1 >= rows || bounds.x0 > bounds.x1 || bounds.y0 > bounds.y1) {
    warn(warnings, WarningKind::kWindowCut, c.line,
         "|w text window (" + std::to_string(bounds.x0) + "," + std::to_string(bounds.y0) + ")-(" +
             std::to_string(bounds.x1) + "," + std::to_string(bounds.y1) +
             ") does not fit the screen; cut to it");
    bounds.x1 = std::min(bounds.x1, columns - 1);
    bounds.y1 = std::min(bounds.y1, rows - 1);
    bounds.x0 = std::min(bounds.x0, bounds.x1);
    bounds.y0 = std::min(bounds.y0, bounds.y1);
  }
  set_text_window(window, bounds);
}

// A viewport of all zeros turns the graphics off: every pixel falls outside it.
void viewport(const Corners& p, const Context& c, Painter& painter, Warnings& warnings) {
  if (p.x0 == 0 && p.y0 == 0 && p.x1 == 0 && p.y1 == 0) {
    painter.viewport = {0, 0, -1, -1};
    return;
  }
  const Rect v{p.x0, p.y0, std::min(p.x1, kScreenWidth - 1), std::min(p.y1, kScreenHeight - 1)};
  if (v.x0 > v.x1 || v.y0 > v.y1) {
    warn(warnings, WarningKind::kViewportEmpty, c.line,
         "|v viewport is empty or off the screen; kept the last one");
    return;
  }
  painter.viewport = v;
}

void erase_window(const NoParameters&, const Context&, TextWindow& window) {
  erase_text_window(window);
}

void erase_view(const NoParameters&, const Context&, Painter& painter) {
  // A viewport in colour 0 alone has nothing to erase: a file of erases costs one.
  if (painter.colours_held == 1) return;
  const FillStyle background{fill_pattern(0), 0};
  fill_rectangle(painter, painter.viewport, background);
  painter.colours_held = 1;
}

void ansi(std::string_view bytes, const Context& c, TextWindow& window) {
  feed_text(window, bytes, c.line);
}

void go_to(const At& p, const Context& c, TextWindow& window) {
  ansi("\x1b[" + std::to_string(p.y + 1) + ";" + std::to_string(p.x + 1) + "H", c, window);
}

void home(const NoParameters&, const Context& c, TextWindow& window) { ansi("\x1b[H", c, window); }

void erase_to_line_end(const NoParameters&, const Context& c, TextWindow& window) {
  ansi("\x1b[K", c, window);
}

void colour(const ColourParameter& p, const Context&, Pen& pen) { pen.colour = p.colour & 15; }

void palette(const PaletteParameters& p, const Context&, Canvas& canvas) {
  for (std::size_t i = 0; i < kColourCount; ++i) {
    canvas.palette[i] = static_cast<std::uint8_t>(p.colours[i] & 63);
  }
}

void palette_entry(const PaletteEntry& p, const Context&, Canvas& canvas) {
  canvas.palette[static_cast<std::size_t>(p.index & 15)] = static_cast<std::uint8_t>(p.colour & 63);
}

void move_to(const At& p, const Context&, TextState& text) { text.position = {p.x, p.y}; }

// A warning quotes a text so far that it still reads as one line; the rest is "...".
std::string quoted(std::string_view text) {
  constexpr std::size_t kQuotedBytes = 80;
  if (text.size() <= kQuotedBytes) return std::string(text);
  // 77 bytes and the three dots make 80, the same limit as for a text quoted whole.
  return std::string(text.substr(0, kQuotedBytes - 3)) + "...";
}

// Once per font a file draws with a stand-in: what it costs is said, and what mends it.
void note_stand_in(TextState& text, Warnings& warnings, int line) {
  const unsigned bit = 1u << text.font.font;
  if (!fonts::drawn_by_stand_in(text.font) || (text.stand_ins_warned & bit) != 0) return;
  text.stand_ins_warned |= bit;
  warn(warnings, WarningKind::kFontStandIn, line,
       "font " + std::to_string(text.font.font) + " (" +
           std::string(fonts::stroked_metrics(text.font.font).file) +
           ") drawn with a stand-in; --fonts DIR draws it as terminals do",
       std::to_string(text.font.font));
}

// Text in the font of |Y, warned about where the screen's edge cuts it.
void show_text(Painter& painter, const Pen& pen, TextState& text, Warnings& warnings, int line,
               Point p, std::string_view bytes) {
  if (!bytes.empty()) note_stand_in(text, warnings, line);
  const DrawnText drawn = draw_text(painter, text.font, p.x, p.y, bytes, pen.colour);
  if (!drawn.whole) {
    warn(warnings, WarningKind::kTextCut, line,
         "text \"" + quoted(bytes) + "\" holds more than " + std::to_string(kMostTextPoints) +
             " points of its font's glyphs; drew it that far");
  }
  unsigned crossed = drawn.edges;
  // A viewport smaller than the screen cuts text as its author meant; the screen's edge does not.
  const Rect& v = painter.viewport;
  crossed &= (v.x0 == kFullScreen.x0 ? kLeftEdge : 0u) |
             (v.x1 == kFullScreen.x1 ? kRightEdge : 0u) | (v.y0 == kFullScreen.y0 ? kTopEdge : 0u) |
             (v.y1 == kFullScreen.y1 ? kBottomEdge : 0u);
  if (crossed != 0) {
    static constexpr const char* kEdges[] = {"left", "right", "top", "bottom"};
    std::string edges;
    for (int bit = 0; bit < 4; ++bit) {
      if ((crossed & (1u << bit)) == 0) continue;
      if (!edges.empty()) edges += " and ";
      edges += kEdges[bit];
    }
    warn(warnings, WarningKind::kTextClipped, line,
         "text \"" + quoted(bytes) + "\" clipped at the screen's " + edges + " edge");
  }
}

void text_at(Painter& painter, const Pen& pen, TextState& text, Warnings& warnings,
             const Context& c, Point p) {
  show_text(painter, pen, text, warnings, c.line, p, c.text);
  // The terminals move the drawing position on past horizontal text only, as far as the pen
  // went; after vertical text it stays. Text that far off the screen draws nothing, and so the
  // position stays where sums of it cannot overflow.
  if (text.font.direction == 0) {
    p.x = std::clamp(p.x + fonts::pen_travel(text.font, c.text), -kPositionReach, kPositionReach);
  }
  text.position = {p.x - painter.viewport.x0, p.y - painter.viewport.y0};
}

void text_at_position(const NoParameters&, const Context& c, Painter& painter, const Pen& pen,
                      TextState& text, Warnings& warnings) {
  text_at(painter, pen, text, warnings, c, at(painter, text.position.x, text.position.y));
}

void text_at_point(const At& p, const Context& c, Painter& painter, const Pen& pen, TextState& text,
                   Warnings& warnings) {
  text_at(painter, pen, text, warnings, c, at(painter, p.x, p.y));
}

void font_style(const FontParameters& p, const Context&, TextState& text) {
  text.font = {std::min(p.font, fonts::kStrokedFontCount), p.direction != 0 ? 1 : 0,
               std::clamp(p.size, 1, 10), text.font.files};
}

void pixel(const At& p, const Context&, Painter& painter, const Pen& pen) {
  const Point point = at(painter, p.x, p.y);
  plot(painter, point.x, point.y, pen.colour);
}

void line(const Corners& p, const Context&, Painter& painter, const Pen& pen) {
  draw_line(painter, at(painter, p.x0, p.y0), at(painter, p.x1, p.y1), pen.line, pen.colour);
}

void rectangle(const Corners& p, const Context&, Painter& painter, const Pen& pen) {
  draw_polyline(painter,
                {at(painter, p.x0, p.y0), at(painter, p.x1, p.y0), at(painter, p.x1, p.y1),
                 at(painter, p.x0, p.y1)},
                true, pen.line, pen.colour);
}

void bar(const Corners& p, const Context&, Painter& painter, const Fill& fill) {
  const Point p0 = at(painter, p.x0, p.y0), p1 = at(painter, p.x1, p.y1);
  fill_rectangle(painter, {p0.x, p0.y, p1.x, p1.y}, fill.style);
}

void circle(const CircleParameters& p, const Context&, Painter& painter, const Pen& pen) {
  draw_ellipse_arc(painter, at(painter, p.x, p.y), 0, 360, p.radius, circle_y_radius(p.radius),
                   pen.line.thickness, pen.colour);
}

// |O and |V: the arc of an ellipse, from the start angle to the end angle.
void oval_arc(const EllipseArcParameters& p, const Context&, Painter& painter, const Pen& pen) {
  draw_ellipse_arc(painter, at(painter, p.x, p.y), p.start, p.end, p.x_radius, p.y_radius,
                   pen.line.thickness, pen.colour);
}

void filled_oval(const EllipseParameters& p, const Context&, Painter& painter, const Pen& pen,
                 const Fill& fill) {
  fill_ellipse(painter, at(painter, p.x, p.y), p.x_radius, p.y_radius, fill.style);
  draw_ellipse_arc(painter, at(painter, p.x, p.y), 0, 360, p.x_radius, p.y_radius,
                   pen.line.thickness, pen.colour);
}

void arc(const ArcParameters& p, const Context&, Painter& painter, const Pen& pen) {
  draw_ellipse_arc(painter, at(painter, p.x, p.y), p.start, p.end, p.radius,
                   circle_y_radius(p.radius), pen.line.thickness, pen.colour);
}

// A pie's angles are taken in order: from the smaller to the larger.
void pie(Painter& painter, const Pen& pen, const Fill& fill, Point centre, int start, int end,
         int x_radius, int y_radius) {
  if (start > end) std::swap(start, end);
  draw_pie(painter, at(painter, centre.x, centre.y), start, end, x_radius, y_radius, pen.line,
           pen.colour, fill.style);
}

void circle_pie(const ArcParameters& p, const Context&, Painter& painter, const Pen& pen,
                const Fill& fill) {
  pie(painter, pen, fill, {p.x, p.y}, p.start, p.end, p.radius, circle_y_radius(p.radius));
}

// An oval pie whose end comes before its start is its two sides alone in SyncTERM, where
// RIPtermJS draws it whole with its fill running out of it; the viewer follows SyncTERM.
void oval_pie(const EllipseArcParameters& p, const Context&, Painter& painter, const Pen& pen,
              const Fill& fill) {
  if (p.start > p.end) {
    draw_pie_sides(painter, at(painter, p.x, p.y), p.start, p.end, p.x_radius, p.y_radius,
                   pen.line, pen.colour);
    return;
  }
  pie(painter, pen, fill, {p.x, p.y}, p.start, p.end, p.x_radius, p.y_radius);
}

void bezier(const BezierParameters& p, const Context&, Painter& painter, const Pen& pen) {
  const Point control[4] = {at(painter, p.x0, p.y0), at(painter, p.x1, p.y1),
                            at(painter, p.x2, p.y2), at(painter, p.x3, p.y3)};
  draw_polyline(painter, bezier_points(control, p.segments), false, pen.line, pen.colour);
}

std::vector<Point> points_from_text(const PointCount& p, const Context& c, const Painter& painter,
                                    Warnings& warnings) {
  std::vector<Point> points;
  for (int i = 0; i < p.count; ++i) {
    const std::string_view pair =
        c.text.substr(std::min(c.text.size(), static_cast<std::size_t>(i) * 4)).substr(0, 4);
    if (pair.size() < 4 || meganum(pair) < 0) {
      warn(warnings, WarningKind::kPointsMissing, c.line,
           "|" + c.name + " names " + std::to_string(p.count) + " points but gives " +
               std::to_string(i) + "; drew those");
      break;
    }
    points.push_back(at(painter, meganum(pair.substr(0, 2)), meganum(pair.substr(2))));
  }
  return points;
}

void polygon(const PointCount& p, const Context& c, Painter& painter, const Pen& pen,
             Warnings& warnings) {
  draw_polyline(painter, points_from_text(p, c, painter, warnings), true, pen.line, pen.colour);
}

void filled_polygon(const PointCount& p, const Context& c, Painter& painter, const Pen& pen,
                    const Fill& fill, Warnings& warnings) {
  const std::vector<Point> points = points_from_text(p, c, painter, warnings);
  fill_polygon(painter, points, fill.style);
  // The terminals leave a filled polygon in colour 0 without its outline, so that its fill
  // reaches the edge; every other drawing does draw in colour 0.
  if (pen.colour == 0) return;
  draw_polyline(painter, points, true, pen.line, pen.colour);
}

void polyline(const PointCount& p, const Context& c, Painter& painter, const Pen& pen,
              Warnings& warnings) {
  draw_polyline(painter, points_from_text(p, c, painter, warnings), false, pen.line, pen.colour);
}

void flood(const FloodFillParameters& p, const Context& c, Painter& painter, const Fill& fill,
           Warnings& warnings) {
  if (!flood_fill(painter, at(painter, p.x, p.y), p.border, fill.style)) {
    warn(warnings, WarningKind::kFillStopped, c.line,
         "|F fill stopped short: its area branches into more than " +
             std::to_string(kFillListSize) + " parts at once; a terminal leaves the rest unfilled");
  }
}

void line_style(const LineStyleParameters& p, const Context&, Pen& pen) {
  pen.line.pattern = line_pattern(p.style, static_cast<std::uint16_t>(p.user_pattern));
  pen.line.thickness = p.thickness >= 3 ? 3 : 1;
}

void fill_style(const FillStyleParameters& p, const Context&, Fill& fill) {
  fill.style = {p.pattern == 12 ? fill.user_pattern : fill_pattern(p.pattern), p.colour & 15};
}

void user_fill_pattern(const UserPatternParameters& p, const Context&, Fill& fill) {
  for (std::size_t i = 0; i < 8; ++i) fill.user_pattern[i] = static_cast<std::uint8_t>(p.rows[i]);
  fill.style = {fill.user_pattern, p.colour & 15};
}

void nothing(const NoParameters&, const Context&) {}

// |1T: a block that the lines of |1t fill from its top, one under another.
void begin_text_block(const TextBlockParameters& p, const Context&, const Painter& painter,
                      TextState& text) {
  const Point p0 = at(painter, p.x0, p.y0), p1 = at(painter, p.x1, p.y1);
  text.block = {true, {p0.x, p0.y, p1.x, p1.y}, p0.y};
}

// |1t: a line of the block at its left edge; justified, its words spread out to the right edge
// by even gaps. The next line lies the font's height and 3 pixels lower. A line longer than the
// block is not cut.
void block_text(const BlockLineParameters& p, const Context& c, Painter& painter, const Pen& pen,
                TextState& text, Warnings& warnings) {
  if (!text.block.open) return;
  const Rect area = text.block.area;
  const Point start{area.x0, text.block.y};
  const fonts::FontStyle across{text.font.font, 0, text.font.size};
  text.block.y =
      std::min(text.block.y + fonts::text_extent(across, "H").height + 3, kPositionReach);
  std::vector<std::string_view> words;
  for (std::size_t from = c.text.find_first_not_of(' '); from != std::string_view::npos;) {
    const std::size_t end = std::min(c.text.find(' ', from), c.text.size());
    words.push_back(c.text.substr(from, end - from));
    from = c.text.find_first_not_of(' ', end);
  }
  if (p.justify != 1 || words.size() < 2) {
    show_text(painter, pen, text, warnings, c.line, start, c.text);
    return;
  }
  int inked = 0;
  for (const std::string_view word : words) inked += fonts::text_extent(across, word).width;
  const long long extra = std::max(0, area.x1 - area.x0 + 1 - inked);
  const long long gaps = static_cast<long long>(words.size()) - 1;
  int x = start.x;
  for (std::size_t i = 0; i < words.size(); ++i) {
    show_text(painter, pen, text, warnings, c.line, {x, start.y}, words[i]);
    const auto n = static_cast<long long>(i);
    x += fonts::text_extent(across, words[i]).width +
         static_cast<int>(extra * (n + 1) / gaps - extra * n / gaps);
  }
}

void end_text_block(const NoParameters&, const Context&, TextState& text) {
  text.block.open = false;
}

void button_style(const ButtonStyleParameters& p, const Context&, ButtonStyle& style) {
  style = {p.width,         p.height, p.orientation, p.flags,   p.bevel_size,       p.label_colour,
           p.shadow_colour, p.bright, p.dark,        p.surface, p.underline_colour, p.corner_colour,
           p.flags2};
}

void button(const ButtonParameters& p, const Context& c, Painter& painter, TextState& text,
            const ButtonStyle& style, Image& clipboard, IconShelf& icons, Warnings& warnings) {
  // The text holds the icon's name, the label and the host command, each after a "<>".
  const std::size_t first = c.text.find("<>");
  std::string_view label;
  if (first != std::string_view::npos) {
    label = c.text.substr(first + 2);
    label = label.substr(0, label.find("<>"));
  }
  if (!label.empty()) note_stand_in(text, warnings, c.line);
  // SyncTERM puts a button as far again from the viewport's corner as that lies from the
  // screen's (RIPtermJS but once), and the viewer follows it.
  const Point p0 = at(painter, painter.viewport.x0 + p.x0, painter.viewport.y0 + p.y0);
  const Point p1 = at(painter, painter.viewport.x0 + p.x1, painter.viewport.y0 + p.y1);
  ButtonIcon icon;
  if ((style.flags & kClipboardButton) != 0) {
    icon = {true, clipboard.empty() ? nullptr : &clipboard};
  } else if (const std::string_view name = c.text.substr(0, first); !name.empty()) {
    icon = {true, find_icon(icons, name, c.line, warnings)};
  }
  draw_button(painter, style, text.font, p0.x, p0.y, p1.x, p1.y, label, icon,
              {p.hotkey, (p.flags & 1) != 0}, &clipboard);
}

void copy_area(const CopyParameters& p, const Context& c, const Painter& painter, Image& clipboard,
               Warnings& warnings) {
  copy_to_clipboard(painter, {p.x0, p.y0, p.x1, p.y1}, clipboard, warnings, c.line);
}

void paste(const PasteParameters& p, const Context& c, Painter& painter, const Image& clipboard,
           Warnings& warnings) {
  paste_clipboard(painter, {p.x, p.y}, p.mode, clipboard, warnings, c.line);
}

void icon(const IconParameters& p, const Context& c, Painter& painter, IconShelf& icons,
          Image& clipboard, Warnings& warnings) {
  stamp_icon(painter, {p.x, p.y}, p.mode, p.to_clipboard != 0, c.text, icons, clipboard, warnings,
             c.line);
}

constexpr Command kCommands[] = {
    command<reset_windows>("*", "", Screen::kLeft),
    command<text_window>("w", "222211"),
    command<viewport>("v", "2222", Screen::kLeft),
    command<erase_window>("e", "", Screen::kLeft),
    command<erase_view>("E", "", Screen::kKeepsTrack),
    command<go_to>("g", "22", Screen::kLeft),
    command<home>("H", "", Screen::kLeft),
    command<erase_to_line_end>(">", "", Screen::kLeft),
    command<colour>("c", "2", Screen::kStyle),
    command<palette>("Q", "2222222222222222", Screen::kStyle),
    command<palette_entry>("a", "22", Screen::kStyle),
    command<move_to>("m", "22", Screen::kStyle),
    command<text_at_position>("T", ""),
    command<text_at_point>("@", "22"),
    command<font_style>("Y", "222", Screen::kStyle),
    command<pixel>("X", "22"),
    command<line>("L", "2222"),
    command<rectangle>("R", "2222"),
    command<bar>("B", "2222"),
    command<circle>("C", "222"),
    command<oval_arc>("O", "222222"),
    command<oval_arc>("V", "222222"),
    command<filled_oval>("o", "2222"),
    command<arc>("A", "22222"),
    command<circle_pie>("I", "22222"),
    command<oval_pie>("i", "222222"),
    command<bezier>("Z", "222222222"),
    command<polygon>("P", "2"),
    command<filled_polygon>("p", "2"),
    command<polyline>("l", "2"),
    command<flood>("F", "222", Screen::kKeepsTrack),
    command<line_style>("=", "242", Screen::kStyle),
    command<fill_style>("S", "22", Screen::kStyle),
    command<user_fill_pattern>("s", "222222222", Screen::kStyle),
    // What draws nothing: the end of the commands, a "|!" remark, the write mode (SyncTERM
    // draws every line, curve and text in its colour whatever it is; an image is put in its
    // own), and the commands of mouse regions, files, text variables and queries of the host.
    command<nothing>("#", "", Screen::kStyle),
    command<nothing>("!", "", Screen::kStyle),
    command<nothing>("$", "", Screen::kStyle),
    command<nothing>("W", "", Screen::kStyle),
    command<nothing>("1K", "", Screen::kStyle),
    command<nothing>("1M", "", Screen::kStyle),
    command<nothing>("1W", "", Screen::kStyle),
    command<nothing>("1R", "", Screen::kStyle),
    command<nothing>("1F", "", Screen::kStyle),
    command<nothing>("1D", "", Screen::kStyle),
    command<nothing>("1\x1b", "", Screen::kStyle),
    command<nothing>("9\x1b", "", Screen::kStyle),
    command<nothing>("1G", "",
                     Screen::kStyle),  // a copy of a region, which the terminals do not draw either
    command<begin_text_block>("1T", "22222", Screen::kStyle),
    command<block_text>("1t", "1"),
    command<end_text_block>("1E", "", Screen::kStyle),
    command<button_style>("1B", "22242222222222", Screen::kStyle),
    command<button>("1U", "2222211"),
    command<copy_area>("1C", "22221"),
    command<paste>("1P", "2221"),
    command<icon>("1I", "22212"),
};

// Every parameter of a row has its name in its handler's record, and every name a parameter.
constexpr bool each_parameter_named() {
  for (const Command& c : kCommands) {
    if (c.widths.size() != c.named) return false;
  }
  return true;
}
static_assert(each_parameter_named());

// The most MegaNum parameters a command takes.
constexpr std::size_t most_parameters() {
  std::size_t most = 0;
  for (const Command& c : kCommands) most = std::max(most, c.widths.size());
  return most;
}

const Command* find_command(const std::string& name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace

bool leaves_the_screen(const std::string& name) {
  const Command* command = find_command(name);
  return command != nullptr &&
         (command->screen == Screen::kLeft || command->screen == Screen::kStyle);
}

bool keeps_what_the_viewport_holds(const std::string& name) {
  const Command* command = find_command(name);
  return command != nullptr &&
         (command->screen == Screen::kStyle || command->screen == Screen::kKeepsTrack);
}

void run_command(DrawingState& state, const RipPiece& piece) {
  Warnings& warnings = state.preview.warnings;
  const Command* command = find_command(piece.name);
  if (command == nullptr) {
    warn(warnings, WarningKind::kCommandSkipped, piece.line,
         piece.name.empty() ? std::string("empty command after \"|\" skipped")
                            : "|" + piece.name + " skipped: the preview does not draw it");
    return;
  }
  int numbers[most_parameters()] = {};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < command->widths.size(); ++i) {
    const auto width = static_cast<std::size_t>(command->widths[i] - '0');
    const std::string_view digits =
        std::string_view(piece.arguments).substr(std::min(offset, piece.arguments.size()), width);
    // The last parameter may be one digit short, as in "|cF": it is read as it is.
    const bool last = i + 1 == command->widths.size();
    if (digits.size() < width && !(last && !digits.empty())) {
      warn(warnings, WarningKind::kCommandCutShort, piece.line,
           "|" + piece.name + " cut short: " + std::to_string(piece.arguments.size()) +
               " parameter digits where it needs more; skipped");
      return;
    }
    numbers[i] = meganum(digits);
    if (numbers[i] < 0) {
      warn(warnings, WarningKind::kBadMegaNum, piece.line,
           "|" + piece.name + " has a bad MegaNum \"" + std::string(digits) + "\"; skipped");
      return;
    }
    offset += width;
  }
  const Context context{
      std::string_view(piece.arguments).substr(std::min(offset, piece.arguments.size())),
      piece.line, piece.name};
  command->run(state, numbers, context);
}

}  // namespace quorval::view
