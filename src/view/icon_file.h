// The sysop's icon files (NAME.ICN, named in any case): the layout of their bytes, and the
// shelf that reads each once, the first time a command names it.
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

// Reads an image in the layout of an icon file: the width less one and the height less one as
// little-endian 16-bit words, then each row as four planes of one bit a pixel, the plane of
// colour bit 3 first, each plane's bytes padded to a whole byte and their high bit leftmost.
// Rows below the screen cannot show and are not read.
struct IconReading {
  Image image;
  int width = 0, height = 0;  // as the file gives them, before the rows below the screen
  int rows_missing = 0;       // rows the file is too short to hold (none of them drawn)
  bool wider_than_screen = false;
  bool no_header = false;
};
IconReading read_icon(std::string_view bytes);

// The most bytes read_icon looks at: the header and the rows of an image as large as the screen.
inline constexpr std::size_t kIconBytesRead =
    4 + static_cast<std::size_t>(kScreenHeight) * 4 * ((kScreenWidth + 7) / 8);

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
