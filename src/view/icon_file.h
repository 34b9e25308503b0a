// The sysop's icon files (NAME.ICN, named in any case), each read once, the first time a
// command names it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "view/images.h"
#include "view/warnings.h"

namespace quorval::view {

struct IconShelf {
  std::string folder;                  // where the icon files are; empty when none was named
  std::map<std::string, Image> icons;  // by the upper-case file name; empty when not drawable
};

// The icon's image, or nullptr when there is none to draw. A name without an extension is
// the name of a .ICN file. Each icon that cannot be drawn, or not whole, is warned about once.
const Image* find_icon(IconShelf& shelf, std::string_view name, int line, Warnings& warnings);

}  // namespace quorval::view
