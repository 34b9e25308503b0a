/*
 * Turns an icon name into an image kept on the shelf. find_icon makes the name a map key and, on a
 * miss, has read_icon_file find, read and decode the file. Failures are stored too, as empty
 * images, so asking again neither searches the folder nor repeats the warning.
 */
#include "view/icon_file.h"

#include "platform/folder_files.h"

namespace quorval::view {

namespace {

// Both "tiny" and "Tiny.Icn" become TINY.ICN and share one entry. A dot anywhere in the name, even
// at its end, stops the extension being added.
std::string file_name(std::string_view name) {
  std::string upper;
  for (const char c : name) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  if (upper.find('.') == std::string::npos) upper += ".ICN";
  return upper;
}

// The icon as its file holds it, or an empty image with the warning that says why not.
Image read_icon_file(const IconShelf& shelf, const std::string& name, int line,
                     Warnings& warnings) {
  if (shelf.folder.empty()) {
    warn(warnings, WarningKind::kIconMissing, line,
         "icon " + name + " not drawn; --icons DIR draws it as terminals do", name);
    return {};
  }
  std::string path;
  if (!find_file_any_case(shelf.folder, name, path)) {
    warn(warnings, WarningKind::kIconMissing, line,
         "icon " + name + " not found in " + shelf.folder + "; not drawn", name);
    return {};
  }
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
    // The size is the one the header gives, image.height the rows present: a 3 x 2 icon with one
    // whole row is returned one row high.
    warn(warnings, WarningKind::kIconFileBad, line,
         "icon " + path + " (" + size + ") is cut short after " +
             std::to_string(reading.image.height) + " of its rows; drew those",
         path);
  }
  return std::move(reading.image);
}

}  // namespace

const Image* find_icon(IconShelf& shelf, std::string_view name, int line, Warnings& warnings) {
  const std::string upper = file_name(name);
  auto known = shelf.icons.find(upper);
  if (known == shelf.icons.end())
    known = shelf.icons.emplace(upper, read_icon_file(shelf, upper, line, warnings)).first;
  // The pointer stays valid as more icons are added, since a std::map does not move its elements.
  return known->second.empty() ? nullptr : &known->second;
}

}  // namespace quorval::view
