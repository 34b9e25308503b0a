// What the drawing tests share: a file drawn whole, its warnings as lines, a pixel's colour,
// and a tiny icon file.
#pragma once

#include <memory>
#include <string>

#include "view/render.h"

namespace quorval::view {

inline std::unique_ptr<Preview> rendered(const std::string& file, const std::string& icons = "") {
  auto preview = std::make_unique<Preview>();
  render_rip_file(file, *preview, nullptr, icons);
  return preview;
}

inline std::string warnings_of(const Preview& preview) {
  std::string all;
  for (const Warning& w : preview.warnings.items)
    all += std::to_string(w.line) + ": " + w.text + "\n";
  return all;
}

inline int pixel(const Preview& p, int x, int y) { return pixel_at(p.canvas, x, y); }

// A 3 x 2 icon: colours 15 1 8 over 0 6 9, each row's planes from colour bit 3 down, and the
// two bytes past the rows that icon files carry.
inline const std::string kTinyIcon = std::string("\x02\x00\x01\x00", 4) +
                                     "\xA0\x80\x80\xC0"
                                     "\x20\x40\x40\x20" +
                                     std::string("\x00\x00", 2);

}  // namespace quorval::view
