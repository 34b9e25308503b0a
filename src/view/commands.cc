#include "view/commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "view/image_commands.h"
#include "view/text_drawing.h"

namespace quorval::view {

namespace {

constexpr Rect kFullScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
constexpr int kPositionReach = 1 << 20;
constexpr TextWindowBounds kFullTextWindow{};

struct Arguments {
  int n[40];
  std::string_view text;
  int line;
  const std::string* name;
};

Point at(const Renderer& r, int x, int y) {
  return {r.painter.viewport.x0 + x, r.painter.viewport.y0 + y};
}

void reset_windows(Renderer& r) {
  r.preview.canvas.pixels.assign(r.preview.canvas.pixels.size(), 0);
  r.preview.canvas.palette = kDefaultPalette;
  r.painter.viewport = kFullScreen;
  reset_text_window(r.preview.window, kFullTextWindow);
}

void text_window(Renderer& r, const Arguments& a) {
  TextWindowBounds bounds{a.n[0], a.n[1], a.n[2], a.n[3], a.n[4] != 0, a.n[5]};
  if (bounds.font_size > 4) bounds.font_size = 0;
  const int columns = kScreenWidth / cell_size(bounds.font_size).width;
  const int rows = kScreenHeight / cell_size(bounds.font_size).height;
  if (bounds.x1 >= columns || bounds.y1 >= rows || bounds.x0 > bounds.x1 || bounds.y0 > bounds.y1) {
    warn(r.preview.warnings, WarningKind::kWindowCut, a.line,
         "|w text window (" + std::to_string(bounds.x0) + "," + std::to_string(bounds.y0) + ")-(" +
             std::to_string(bounds.x1) + "," + std::to_string(bounds.y1) +
             ") does not fit the screen; cut to it");
    bounds.x1 = std::min(bounds.x1, columns - 1);
    bounds.y1 = std::min(bounds.y1, rows - 1);
    bounds.x0 = std::min(bounds.x0, bounds.x1);
    bounds.y0 = std::min(bounds.y0, bounds.y1);
  }
  set_text_window(r.preview.window, bounds);
}

// A viewport of all zeros turns the graphics off: every pixel falls outside it.
void viewport(Renderer& r, const Arguments& a) {
  if (a.n[0] == 0 && a.n[1] == 0 && a.n[2] == 0 && a.n[3] == 0) {
    r.painter.viewport = {0, 0, -1, -1};
    return;
  }
  Rect v{a.n[0], a.n[1], std::min(a.n[2], kScreenWidth - 1), std::min(a.n[3], kScreenHeight - 1)};
  if (v.x0 > v.x1 || v.y0 > v.y1) {
    warn(r.preview.warnings, WarningKind::kViewportEmpty, a.line, "|v viewport is empty or off the screen; kept the last one");
    return;
  }
  r.painter.viewport = v;
}

void erase_view(Renderer& r, const Arguments&) {
  const FillStyle background{fill_pattern(0), 0};
  const Rect v = r.painter.viewport;
  const int mode = r.painter.write_mode;
  r.painter.write_mode = kCopy;
  fill_rectangle(r.painter, v, background);
  r.painter.write_mode = mode;
}

void points_from_text(const Arguments& a, int count, std::vector<Point>& points, Renderer& r) {
  points.clear();
  for (int i = 0; i < count; ++i) {
    const std::string_view pair =
        a.text.substr(std::min(a.text.size(), static_cast<std::size_t>(i) * 4)).substr(0, 4);
    if (pair.size() < 4 || meganum(pair) < 0) {
      warn(r.preview.warnings, WarningKind::kPointsMissing, a.line,
                "|" + *a.name + " names " + std::to_string(count) + " points but gives " +
                    std::to_string(i) + "; drew those");
      return;
    }
    points.push_back(at(r, meganum(pair.substr(0, 2)), meganum(pair.substr(2))));
  }
}

void polygon(Renderer& r, const Arguments& a, bool filled, bool closed) {
  std::vector<Point> points;
  points_from_text(a, a.n[0], points, r);
  if (filled) fill_polygon(r.painter, points, r.fill);
  // The terminals leave a filled polygon in colour 0 without its outline, so that its fill
  // reaches the edge; every other drawing does draw in colour 0.
  if (filled && r.colour == 0) return;
  draw_polyline(r.painter, points, closed, r.line, r.colour);
}

// A pie's angles are taken in order: from the smaller to the larger.
void pie(Renderer& r, int x, int y, int start, int end, int xr, int yr) {
  if (start > end) std::swap(start, end);
  draw_pie(r.painter, at(r, x, y), start, end, xr, yr, r.line, r.colour, r.fill);
}

// |O and |V: the arc of an ellipse, from the start angle to the end angle.
void oval_arc(Renderer& r, const Arguments& a) {
  draw_ellipse_arc(r.painter, at(r, a.n[0], a.n[1]), a.n[2], a.n[3], a.n[4], a.n[5],
                   r.line.thickness, r.colour);
}

// A warning quotes a text so far that it still reads as one line; the rest is "...".
std::string quoted(std::string_view text) {
  constexpr std::size_t kQuotedBytes = 80;
  if (text.size() <= kQuotedBytes) return std::string(text);
  return std::string(text.substr(0, kQuotedBytes - 3)) + "...";
}

// Once per font a file draws with a stand-in: what it costs is said, and what mends it.
void note_stand_in(Renderer& r, int line) {
  const unsigned bit = 1u << r.font.font;
  if (!fonts::drawn_by_stand_in(r.font) || (r.stand_ins_warned & bit) != 0) return;
  r.stand_ins_warned |= bit;
  warn(r.preview.warnings, WarningKind::kFontStandIn, line,
       "font " + std::to_string(r.font.font) + " (" +
           std::string(fonts::stroked_metrics(r.font.font).file) +
           ") drawn with a stand-in; --fonts DIR draws it as terminals do",
       std::to_string(r.font.font));
}

// Text in the font of |Y, warned about where the screen's edge cuts it.
void show_text(Renderer& r, int line, Point p, std::string_view text) {
  if (!text.empty()) note_stand_in(r, line);
  unsigned crossed = draw_text(r.painter, r.font, p.x, p.y, text, r.colour);
  // A viewport smaller than the screen cuts text as its author meant; the screen's edge does not.
  const Rect& v = r.painter.viewport;
  crossed &= (v.x0 == kFullScreen.x0 ? kLeftEdge : 0u) | (v.x1 == kFullScreen.x1 ? kRightEdge : 0u) |
             (v.y0 == kFullScreen.y0 ? kTopEdge : 0u) | (v.y1 == kFullScreen.y1 ? kBottomEdge : 0u);
  if (crossed != 0) {
    static constexpr const char* kEdges[] = {"left", "right", "top", "bottom"};
    std::string edges;
    for (int bit = 0; bit < 4; ++bit) {
      if ((crossed & (1u << bit)) == 0) continue;
      if (!edges.empty()) edges += " and ";
      edges += kEdges[bit];
    }
    warn(r.preview.warnings, WarningKind::kTextClipped, line,
         "text \"" + quoted(text) + "\" clipped at the screen's " + edges + " edge");
  }
}

void text_at(Renderer& r, const Arguments& a, Point p) {
  show_text(r, a.line, p, a.text);
  // The terminals move the drawing position on past horizontal text only, as far as the pen
  // went; after vertical text it stays. Text that far off the screen draws nothing, and so the
  // position stays where sums of it cannot overflow.
  if (r.font.direction == 0) {
    p.x = std::clamp(p.x + fonts::pen_travel(r.font, a.text), -kPositionReach, kPositionReach);
  }
  r.position = {p.x - r.painter.viewport.x0, p.y - r.painter.viewport.y0};
}

// |1T: a block that the lines of |1t fill from its top, one under another.
void begin_text_block(Renderer& r, const Arguments& a) {
  const Point p0 = at(r, a.n[0], a.n[1]), p1 = at(r, a.n[2], a.n[3]);
  r.block = {true, {p0.x, p0.y, p1.x, p1.y}, p0.y};
}

// |1t: a line of the block at its left edge; justified, its words spread out to the right edge
// by even gaps. The next line lies the font's height and 3 pixels lower. A line longer than the
// block is not cut.
void block_text(Renderer& r, const Arguments& a) {
  if (!r.block.open) return;
  const Rect& area = r.block.area;
  const Point p{area.x0, r.block.y};
  const fonts::FontStyle across{r.font.font, 0, r.font.size};
  r.block.y = std::min(r.block.y + fonts::text_extent(across, "H").height + 3, kPositionReach);
  std::vector<std::string_view> words;
  for (std::size_t start = a.text.find_first_not_of(' '); start != std::string_view::npos;) {
    const std::size_t end = std::min(a.text.find(' ', start), a.text.size());
    words.push_back(a.text.substr(start, end - start));
    start = a.text.find_first_not_of(' ', end);
  }
  if (a.n[0] != 1 || words.size() < 2) {
    show_text(r, a.line, p, a.text);
    return;
  }
  int inked = 0;
  for (const std::string_view word : words) inked += fonts::text_extent(across, word).width;
  const long long extra = std::max(0, area.x1 - area.x0 + 1 - inked);
  const long long gaps = static_cast<long long>(words.size()) - 1;
  int x = p.x;
  for (std::size_t i = 0; i < words.size(); ++i) {
    show_text(r, a.line, {x, p.y}, words[i]);
    const auto n = static_cast<long long>(i);
    x += fonts::text_extent(across, words[i]).width +
         static_cast<int>(extra * (n + 1) / gaps - extra * n / gaps);
  }
}

void button(Renderer& r, const Arguments& a) {
  // The text holds the icon's name, the label and the host command, each after a "<>".
  const std::string_view text = a.text;
  const std::size_t first = text.find("<>");
  std::string_view label;
  if (first != std::string_view::npos) {
    label = text.substr(first + 2);
    label = label.substr(0, label.find("<>"));
  }
  if (!label.empty()) note_stand_in(r, a.line);
  const Point p0 = at(r, a.n[0], a.n[1]);
  const Point p1 = at(r, a.n[2], a.n[3]);
  ButtonIcon icon;
  if ((r.button.flags & kClipboardButton) != 0) {
    icon = {true, r.clipboard.empty() ? nullptr : &r.clipboard};
  } else if (const std::string_view name = text.substr(0, first); !name.empty()) {
    icon = {true, find_icon(r.icons, name, a.line, r.preview.warnings)};
  }
  draw_button(r.painter, r.button, r.font, p0.x, p0.y, p1.x, p1.y, label, icon,
              {a.n[4], (a.n[5] & 1) != 0}, &r.clipboard);
}

void button_style(Renderer& r, const Arguments& a) {
  r.button = {a.n[0], a.n[1], a.n[2], a.n[3],  a.n[4],  a.n[5], a.n[6],
              a.n[7], a.n[8], a.n[9], a.n[12], a.n[13], a.n[11]};
}

void ansi(Renderer& r, const Arguments& a, const std::string& bytes) {
  feed_text(r.preview.window, bytes, a.line, r.preview.warnings);
}

using Handler = void (*)(Renderer&, const Arguments&);

void nothing(Renderer&, const Arguments&) {}

struct Command {
  std::string_view name;
  std::string_view widths;  // the digits of each MegaNum parameter; the rest is text
  Handler run;
};

const Command kCommands[] = {
    {"*", "", [](Renderer& r, const Arguments&) { reset_windows(r); }},
    {"w", "222211", text_window},
    {"v", "2222", viewport},
    {"e", "", [](Renderer& r, const Arguments&) { erase_text_window(r.preview.window); }},
    {"E", "", erase_view},
    {"g", "22",
     [](Renderer& r, const Arguments& a) {
       ansi(r, a, "\x1b[" + std::to_string(a.n[1] + 1) + ";" + std::to_string(a.n[0] + 1) + "H");
     }},
    {"H", "", [](Renderer& r, const Arguments& a) { ansi(r, a, "\x1b[H"); }},
    {">", "", [](Renderer& r, const Arguments& a) { ansi(r, a, "\x1b[K"); }},
    {"c", "2", [](Renderer& r, const Arguments& a) { r.colour = a.n[0] & 15; }},
    {"Q", "2222222222222222",
     [](Renderer& r, const Arguments& a) {
       for (int i = 0; i < kColourCount; ++i) {
         r.preview.canvas.palette[static_cast<std::size_t>(i)] =
             static_cast<std::uint8_t>(a.n[i] & 63);
       }
     }},
    {"a", "22",
     [](Renderer& r, const Arguments& a) {
       r.preview.canvas.palette[static_cast<std::size_t>(a.n[0] & 15)] =
           static_cast<std::uint8_t>(a.n[1] & 63);
     }},
    {"W", "2",
     [](Renderer& r, const Arguments& a) {
       r.painter.write_mode = a.n[0] <= kNot ? a.n[0] : kCopy;
     }},
    {"m", "22",
     [](Renderer& r, const Arguments& a) {
       r.position = {a.n[0], a.n[1]};
     }},
    {"T", "",
     [](Renderer& r, const Arguments& a) { text_at(r, a, at(r, r.position.x, r.position.y)); }},
    {"@", "22", [](Renderer& r, const Arguments& a) { text_at(r, a, at(r, a.n[0], a.n[1])); }},
    {"Y", "222",
     [](Renderer& r, const Arguments& a) {
       r.font = {std::min(a.n[0], fonts::kStrokedFontCount), a.n[1] != 0 ? 1 : 0,
                 std::clamp(a.n[2], 1, 10), r.font.files};
     }},
    {"X", "22",
     [](Renderer& r, const Arguments& a) {
       const Point p = at(r, a.n[0], a.n[1]);
       plot(r.painter, p.x, p.y, r.colour);
     }},
    {"L", "2222",
     [](Renderer& r, const Arguments& a) {
       draw_line(r.painter, at(r, a.n[0], a.n[1]), at(r, a.n[2], a.n[3]), r.line, r.colour);
     }},
    {"R", "2222",
     [](Renderer& r, const Arguments& a) {
       draw_polyline(r.painter,
                     {at(r, a.n[0], a.n[1]), at(r, a.n[2], a.n[1]), at(r, a.n[2], a.n[3]),
                      at(r, a.n[0], a.n[3])},
                     true, r.line, r.colour);
     }},
    {"B", "2222",
     [](Renderer& r, const Arguments& a) {
       const Point p0 = at(r, a.n[0], a.n[1]), p1 = at(r, a.n[2], a.n[3]);
       fill_rectangle(r.painter, {p0.x, p0.y, p1.x, p1.y}, r.fill);
     }},
    {"C", "222",
     [](Renderer& r, const Arguments& a) {
       draw_ellipse_arc(r.painter, at(r, a.n[0], a.n[1]), 0, 360, a.n[2],
                        circle_y_radius(a.n[2]), r.line.thickness, r.colour);
     }},
    {"O", "222222", oval_arc},
    {"V", "222222", oval_arc},
    {"o", "2222",
     [](Renderer& r, const Arguments& a) {
       fill_ellipse(r.painter, at(r, a.n[0], a.n[1]), a.n[2], a.n[3], r.fill);
       draw_ellipse_arc(r.painter, at(r, a.n[0], a.n[1]), 0, 360, a.n[2], a.n[3],
                        r.line.thickness, r.colour);
     }},
    {"A", "22222",
     [](Renderer& r, const Arguments& a) {
       draw_ellipse_arc(r.painter, at(r, a.n[0], a.n[1]), a.n[2], a.n[3], a.n[4],
                        circle_y_radius(a.n[4]), r.line.thickness, r.colour);
     }},
    {"I", "22222",
     [](Renderer& r, const Arguments& a) {
       pie(r, a.n[0], a.n[1], a.n[2], a.n[3], a.n[4], circle_y_radius(a.n[4]));
     }},
    {"i", "222222",
     [](Renderer& r, const Arguments& a) {
       pie(r, a.n[0], a.n[1], a.n[2], a.n[3], a.n[4], a.n[5]);
     }},
    {"Z", "222222222",
     [](Renderer& r, const Arguments& a) {
       const Point control[4] = {at(r, a.n[0], a.n[1]), at(r, a.n[2], a.n[3]),
                                 at(r, a.n[4], a.n[5]), at(r, a.n[6], a.n[7])};
       draw_polyline(r.painter, bezier_points(control, a.n[8]), false, r.line, r.colour);
     }},
    {"P", "2", [](Renderer& r, const Arguments& a) { polygon(r, a, false, true); }},
    {"p", "2", [](Renderer& r, const Arguments& a) { polygon(r, a, true, true); }},
    {"l", "2", [](Renderer& r, const Arguments& a) { polygon(r, a, false, false); }},
    {"F", "222",
     [](Renderer& r, const Arguments& a) {
       if (!flood_fill(r.painter, at(r, a.n[0], a.n[1]), a.n[2], r.fill)) {
         warn(r.preview.warnings, WarningKind::kFillStopped, a.line,
              "|F fill stopped short: its area branches into more than " +
                  std::to_string(kFillListSize) + " parts at once; a terminal leaves the rest unfilled");
       }
     }},
    {"=", "242",
     [](Renderer& r, const Arguments& a) {
       r.line.pattern = line_pattern(a.n[0], static_cast<std::uint16_t>(a.n[1]));
       r.line.thickness = a.n[2] >= 3 ? 3 : 1;
     }},
    {"S", "22",
     [](Renderer& r, const Arguments& a) {
       r.fill = {a.n[0] == 12 ? r.user_pattern : fill_pattern(a.n[0]), a.n[1] & 15};
     }},
    {"s", "222222222",
     [](Renderer& r, const Arguments& a) {
       for (std::size_t i = 0; i < 8; ++i) r.user_pattern[i] = static_cast<std::uint8_t>(a.n[i]);
       r.fill = {r.user_pattern, a.n[8] & 15};
     }},
    // What draws nothing: the end of the commands, a "|!" remark, and the commands of mouse
    // regions, files, text variables and queries of the host.
    {"#", "", nothing},
    {"!", "", nothing},
    {"$", "", nothing},
    {"1K", "", nothing},
    {"1M", "", nothing},
    {"1W", "", nothing},
    {"1R", "", nothing},
    {"1F", "", nothing},
    {"1D", "", nothing},
    {"1\x1b", "", nothing},
    {"9\x1b", "", nothing},
    {"1G", "", nothing},  // a copy of a region, which the terminals do not draw either
    {"1T", "22222", begin_text_block},
    {"1t", "1", block_text},
    {"1E", "", [](Renderer& r, const Arguments&) { r.block.open = false; }},
    {"1B", "22242222222222", button_style},
    {"1U", "2222211", button},
    {"1C", "22221",
     [](Renderer& r, const Arguments& a) {
       copy_to_clipboard(r, a.line, {a.n[0], a.n[1], a.n[2], a.n[3]});
     }},
    {"1P", "2221",
     [](Renderer& r, const Arguments& a) { paste_clipboard(r, a.line, {a.n[0], a.n[1]}, a.n[2]); }},
    {"1I", "22212",
     [](Renderer& r, const Arguments& a) {
       stamp_icon(r, a.line, {a.n[0], a.n[1]}, a.n[2], a.n[3] != 0, a.text);
     }},
};

const Command* find_command(const std::string& name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace

void run_command(Renderer& r, const RipPiece& piece) {
  const Command* command = find_command(piece.name);
  if (command == nullptr) {
    warn(r.preview.warnings, WarningKind::kCommandSkipped, piece.line,
              piece.name.empty() ? std::string("empty command after \"|\" skipped")
                                 : "|" + piece.name + " skipped: the preview does not draw it");
    return;
  }
  Arguments a{};
  a.line = piece.line;
  a.name = &piece.name;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < command->widths.size(); ++i) {
    const auto width = static_cast<std::size_t>(command->widths[i] - '0');
    const std::string_view digits =
        std::string_view(piece.arguments).substr(std::min(offset, piece.arguments.size()), width);
    // The last parameter may be one digit short, as in "|cF": it is read as it is.
    const bool last = i + 1 == command->widths.size();
    if (digits.size() < width && !(last && !digits.empty())) {
      warn(r.preview.warnings, WarningKind::kCommandCutShort, piece.line,
                "|" + piece.name + " cut short: " + std::to_string(piece.arguments.size()) +
                    " parameter digits where it needs more; skipped");
      return;
    }
    a.n[i] = meganum(digits);
    if (a.n[i] < 0) {
      warn(r.preview.warnings, WarningKind::kBadMegaNum, piece.line,
                "|" + piece.name + " has a bad MegaNum \"" + std::string(digits) + "\"; skipped");
      return;
    }
    offset += width;
  }
  a.text = std::string_view(piece.arguments).substr(std::min(offset, piece.arguments.size()));
  command->run(r, a);
}


}  // namespace quorval::view
