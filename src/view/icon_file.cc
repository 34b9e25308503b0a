/*
 * Turns an icon's name into an image, reading each file at most once per shelf. find_icon puts the
 * name in upper case, looks it up in the folder's index, which it lists on first use, and decodes
 * the file into the shelf's map, from which later calls are answered. A file that cannot be drawn
 * leaves an empty image there, so that neither the reading nor its warning is repeated. The
 * decoding itself touches no file and warns of nothing: read_icon reports through the fields of
 * its result, which read_icon_file words as warnings.
 */
#include "view/icon_file.h"

#include <algorithm>
#include <cstdint>

#include "base/ascii.h"
#include "platform/whole_files.h"

namespace quorval::view {

namespace {

std::size_t count(int n) { return static_cast<std::size_t>(n); }

// What the names of missing icons may hold in all: each costs its bytes and a set's node.
constexpr std::size_t kMissingNamesHeld = std::size_t{1} << 20;
constexpr std::size_t kNodeBytes = 64;

// A dot anywhere counts as an extension: "door" becomes "DOOR.ICN", but "door.x" becomes "DOOR.X".
std::string file_name(std::string_view name) {
  std::string upper = ascii_upper(name);
  if (upper.find('.') == std::string::npos) upper += ".ICN";
  return upper;
}

// The icon as its file holds it, or an empty image with the warning that says why not.
Image read_icon_file(const std::string& path, int line, Warnings& warnings) {
  std::string bytes, reason;
  if (!read_file_start(path, kIconBytesRead, bytes, reason)) {
    warn(warnings, WarningKind::kIconFileBad, line,
         "icon " + path + " cannot be read: " + reason + "; not drawn", path);
    return {};
  }
  IconReading reading = read_icon(bytes);
  const std::string size = std::to_string(reading.width) + " x " + std::to_string(reading.height);
  if (reading.no_header) {
    warn(warnings, WarningKind::kIconFileBad, line,
         "icon " + path + " is too short to hold its size; not drawn", path);
  } else if (reading.wider_than_screen) {
    warn(warnings, WarningKind::kIconFileBad, line,
         "icon " + path + " is " + size + ", wider than the screen; not drawn", path);
  } else if (reading.rows_missing > 0) {
    warn(warnings, WarningKind::kIconFileBad, line,
         "icon " + path + " (" + size + ") is cut short after " +
             std::to_string(reading.image.height) + " of its rows; drew those",
         path);
  }
  // The image is a member of a local, not a local itself, so without the move it would be copied.
  return std::move(reading.image);
}

void warn_missing(IconShelf& shelf, const std::string& name, int line, Warnings& warnings) {
  if (shelf.missing.contains(name)) return;
  if (shelf.missing_held + name.size() + kNodeBytes <= kMissingNamesHeld) {
    shelf.missing.insert(name);
    shelf.missing_held += name.size() + kNodeBytes;
  }
  if (shelf.folder.empty()) {
    warn(warnings, WarningKind::kIconMissing, line,
         "icon " + name + " not drawn; --icons DIR draws it as terminals do", name);
  } else {
    warn(warnings, WarningKind::kIconMissing, line,
         "icon " + name + " not found in " + shelf.folder + "; not drawn", name);
  }
}

}  // namespace

IconReading read_icon(std::string_view bytes) {
  IconReading reading;
  if (bytes.size() < 4) {
    reading.no_header = true;
    return reading;
  }
  const auto word = [&](std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
  };
  reading.width = word(0) + 1;
  reading.height = word(2) + 1;
  if (reading.width > kScreenWidth) {
    reading.wider_than_screen = true;
    return reading;
  }
  const std::size_t plane_bytes = count((reading.width + 7) / 8);
  const std::size_t row_bytes = 4 * plane_bytes;
  const int wanted = std::min(reading.height, kScreenHeight);
  // Only whole rows count. At width 10 a plane takes 2 bytes and a row 8, so a file of 24 bytes,
  // less the header's 4, holds 2 rows; with a height of 5, rows_missing is then 3. The width is at
  // least 1, so row_bytes is never 0 here.
  const int rows = static_cast<int>(std::min(count(wanted), (bytes.size() - 4) / row_bytes));
  reading.rows_missing = wanted - rows;
  Image& image = reading.image;
  image.width = reading.width;
  image.height = rows;
  image.pixels.assign(count(image.width) * count(rows), 0);
  for (int y = 0; y < rows; ++y) {
    const char* row = bytes.data() + 4 + count(y) * row_bytes;
    std::uint8_t* to = &image.pixels[count(y) * count(image.width)];
    for (int plane = 0; plane < 4; ++plane) {
      const char* bits = row + count(plane) * plane_bytes;
      // Planes 0 to 3 give 8, 4, 2 and 1, ORed into pixels that began as 0: a pixel set in planes
      // 0 and 2 ends as colour 10.
      const auto colour_bit = static_cast<std::uint8_t>(8 >> plane);
      for (int x = 0; x < image.width; ++x) {
        if ((static_cast<unsigned char>(bits[x / 8]) & (0x80u >> (x % 8))) != 0)
          to[x] |= colour_bit;
      }
    }
  }
  return reading;
}

const Image* find_icon(IconShelf& shelf, std::string_view name, int line, Warnings& warnings) {
  const std::string upper = file_name(name);
  if (!shelf.listed && !shelf.folder.empty()) {
    std::string reason;
    shelf.index.read(shelf.folder, reason);
    // Set even when the read fails, so the folder is listed once per shelf.
    shelf.listed = true;
  }
  const std::string* entry = shelf.folder.empty() ? nullptr : shelf.index.find(upper);
  if (entry == nullptr) {
    warn_missing(shelf, upper, line, warnings);
    return nullptr;
  }
  auto known = shelf.icons.find(*entry);
  if (known == shelf.icons.end()) {
    // A map's nodes stay where they are when others are added, so a pointer returned for an
    // earlier icon holds as long as its entry does.
    known = shelf.icons.emplace(*entry, read_icon_file(shelf.index.path_of(*entry), line, warnings))
                .first;
  }
  return known->second.empty() ? nullptr : &known->second;
}

}  // namespace quorval::view
