/*
 * Translates a console effect into at most one window call, appended to the caller's list;
 * redirected effects add none. Fill and scroll calls name whole rows from column 1, while a write
 * names its own row as both first and last. The end call is returned by itself, for use once the
 * effects are done.
 */
#include "console/window_calls.h"

#include "console/cp437.h"

namespace quorval {

namespace {

// The console shows 16 foregrounds and 8 backgrounds; a blinking foreground keeps its colour.
std::uint8_t attribute_of(const ConsoleEffect& effect) {
  // The foreground takes the low four bits and the background the three from bit 4: 30 on 12
  // becomes 14 and 4, giving 0x4E.
  return static_cast<std::uint8_t>((effect.foreground % 16) | (effect.background % 8) << 4);
}

std::u16string glyphs_of(std::string_view text) {
  std::u16string glyphs;
  glyphs.reserve(text.size());
  // Every CP437 glyph lies in the Basic Multilingual Plane.
  for (const char byte : text)
    glyphs += static_cast<char16_t>(cp437_glyph(static_cast<unsigned char>(byte)));
  return glyphs;
}

}  // namespace

void append_window_calls(std::vector<WindowCall>& out, const ConsoleEffect& effect) {
  switch (effect.kind) {
    case EffectKind::kClear:
      out.push_back({WindowCallKind::kFill, 1, 1, kScreenRows, attribute_of(effect), {}});
      break;
    case EffectKind::kPut:
      out.push_back({WindowCallKind::kWrite, effect.row, effect.column, effect.row,
                     attribute_of(effect), glyphs_of(effect.text)});
      break;
    case EffectKind::kScroll:
      out.push_back({WindowCallKind::kScroll, 1, 1, kScrollingRows, attribute_of(effect), {}});
      break;
    case EffectKind::kRedirectedText:
    case EffectKind::kRedirectedLineEnd:
      break;
  }
}

WindowCall window_end_call(const ConsoleModel& model) {
  // Ending at row 2, column 15 gives row 3; at column 1 the row is still unused and is kept.
  const int row = model.column == 1 ? model.row : model.row + 1;
  return {WindowCallKind::kRestore, row, 1, row, 0x07, {}};
}

}  // namespace quorval
