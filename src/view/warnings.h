// What the preview found that a caller would not see as the sysop meant it; each warning
// names the line of the RIP file it comes from.
#pragma once

#include <string>
#include <vector>

namespace quorval::view {

struct Warning {
  int line;  // 1-based line of the RIP file
  std::string text;
};

struct Warnings {
  std::vector<Warning> items;
};

inline void warn(Warnings& warnings, int line, std::string text) {
  warnings.items.push_back({line, std::move(text)});
}

}  // namespace quorval::view
