#include "view/rip_reader.h"

#include <cstring>
#include <limits>

namespace quorval::view {

// Each digit shifts the sum by 36: "6R" is 6 * 36 + 27 = 243. An empty string gives 0, not -1.
int meganum(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'Z') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'z') {
      digit = c - 'a' + 10;
    } else {
      return -1;
    }
    value = value * 36 + digit;
  }
  return value;
}

namespace {

// Besides "!", SOH and STX lead a line of commands.
constexpr char kStartOfHeading = 0x01;
constexpr char kStartOfText = 0x02;

// Past the largest int every line is named as that one, so that no count goes negative.
void next_line(RipReader& reader) {
  if (reader.line < std::numeric_limits<int>::max()) ++reader.line;
}

bool at(const RipReader& reader, std::size_t offset, char c) {
  return reader.position + offset < reader.file.size() &&
         reader.file[reader.position + offset] == c;
}

// A bare CR, one that no LF follows, begins a line as the terminals see it: a line of
// commands may start after it, and one that runs ends at it.
bool at_bare_cr(const RipReader& reader, std::size_t offset) {
  return at(reader, offset, '\r') && !at(reader, offset + 1, '\n');
}

// "ESC [ 1 !" in the text turns the commands off, so that the lines after it show as text,
// and "ESC [ 2 !" turns them on again, as RIPtermJS does; the last of them in a line counts.
void switch_commands(RipReader& reader, std::string_view text) {
  const std::size_t off = text.rfind("\x1b[1!");
  const std::size_t on = text.rfind("\x1b[2!");
  if (off == std::string_view::npos && on == std::string_view::npos) return;
  reader.commands_off = on == std::string_view::npos || (off != std::string_view::npos && off > on);
}

void read_text_line(RipReader& reader, RipPiece& piece) {
  const std::string_view rest = reader.file.substr(reader.position);
  const void* lf = std::memchr(rest.data(), '\n', rest.size());
  std::size_t length =
      lf == nullptr ? rest.size()
                    : static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) + 1;
  bool ends_line = lf != nullptr;
  for (std::size_t cr = rest.find('\r'); cr < length - 1; cr = rest.find('\r', cr + 1)) {
    if (rest[cr + 1] != '\n') {
      length = cr + 1;
      ends_line = false;
      break;
    }
  }
  piece.is_command = false;
  piece.text = rest.substr(0, length);
  piece.line = reader.line;
  reader.position += length;
  if (ends_line) next_line(reader);
  switch_commands(reader, piece.text);
}

// The arguments run to the next "|" or the line's end. A backslash takes the next byte as it
// is, and a backslash at the end of the line carries the command on to the next line.
void read_arguments(RipReader& reader, RipPiece& piece) {
  const std::string_view file = reader.file;
  const std::size_t start = reader.position;
  while (reader.position < file.size() && file[reader.position] != '|' &&
         file[reader.position] != '\n' && file[reader.position] != '\r' &&
         file[reader.position] != '\\') {
    ++reader.position;
  }
  piece.arguments = file.substr(start, reader.position - start);
  if (reader.position == file.size() || file[reader.position] != '\\') return;
  // Each byte kept is written no further on than the one read, so that in place nothing is
  // written that is still to be read.
  std::size_t kept = piece.arguments.size();
  const auto keep = [&](char c) {
    if (reader.rewritable != nullptr) {
      reader.rewritable[start + kept++] = c;
    } else {
      piece.unescaped.push_back(c);
    }
  };
  if (reader.rewritable == nullptr) piece.unescaped.assign(piece.arguments);
  while (reader.position < file.size()) {
    const char c = file[reader.position];
    if (c == '|' || c == '\n' || c == '\r') break;
    if (c != '\\') {
      ++reader.position;
      keep(c);
    } else if (at(reader, 1, '\n')) {
      reader.position += 2;
      next_line(reader);
    } else if (at(reader, 1, '\r') && at(reader, 2, '\n')) {
      reader.position += 3;
      next_line(reader);
    } else if (reader.position + 1 < file.size()) {
      reader.position += 2;
      keep(file[reader.position - 1]);
    } else {
      ++reader.position;
    }
  }
  piece.arguments = reader.rewritable != nullptr ? std::string_view(reader.rewritable + start, kept)
                                                 : std::string_view(piece.unescaped);
}

void read_command(RipReader& reader, RipPiece& piece) {
  const std::string_view file = reader.file;
  piece.is_command = true;
  piece.text = {};
  piece.name.clear();
  piece.arguments = {};
  piece.line = reader.line;
  ++reader.position;  // the "|"
  if (reader.position < file.size() && file[reader.position] >= '1' &&
      file[reader.position] <= '9') {
    piece.name.push_back(file[reader.position++]);
  }
  if (reader.position < file.size() && file[reader.position] != '\n' &&
      file[reader.position] != '\r' && file[reader.position] != '|') {
    piece.name.push_back(file[reader.position++]);
  }
  read_arguments(reader, piece);
}

}  // namespace

bool next_piece(RipReader& reader, RipPiece& piece) {
  const std::string_view file = reader.file;
  while (reader.position < file.size()) {
    if (!reader.in_command_line) {
      if (!reader.commands_off &&
          (at(reader, 0, '!') || at(reader, 0, kStartOfHeading) || at(reader, 0, kStartOfText)) &&
          at(reader, 1, '|')) {
        reader.in_command_line = true;
        ++reader.position;
        continue;
      }
      read_text_line(reader, piece);
      return true;
    }
    const char c = file[reader.position];
    if (c == '|') {
      read_command(reader, piece);
      return true;
    }
    const bool bare_cr = at_bare_cr(reader, 0);
    ++reader.position;
    if (c == '\n') next_line(reader);
    if (c == '\n' || bare_cr) reader.in_command_line = false;
  }
  return false;
}

}  // namespace quorval::view
