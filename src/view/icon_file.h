// The sysop's icon files (NAME.ICN, named in any case), each read once, the first time a
// command names it.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/folder_files.h"
#include "view/images.h"
#include "view/warnings.h"

namespace quorval::view {

struct IconShelf {
  std::string folder;  // where the icon files are; empty when none was named
  FolderIndex index;   // the folder's entries, listed when the first icon is looked for
  bool listed = false;
  std::map<std::string, Image> icons;  // by the entry of the folder; empty when not drawable
  // The names no file answers to, each warned about once; kept to a bound, past which a name
  // is warned about (and counted) again rather than held, so that no file's names fill memory.
  std::set<std::string> missing;
  std::size_t missing_held = 0;  // bytes, the set's own included
};

// The icon's image, or nullptr when there is none to draw. A name without an extension is
// the name of a .ICN file. Each icon that cannot be drawn, or not whole, is warned about once.
const Image* find_icon(IconShelf& shelf, std::string_view name, int line, Warnings& warnings);

}  // namespace quorval::view
