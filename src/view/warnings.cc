/*
 * Gathers warnings in one list, folding repeats into an entry's count as they arrive, and finally
 * turns each entry into its finished line. finish_warnings writes the count into the text and
 * resets it, so it runs once, after the last warn.
 */
#include "view/warnings.h"

#include <algorithm>

#include "base/shown_text.h"

namespace quorval::view {

namespace {

constexpr int kSubjectsKept = 10;  // of one kind, as lines of their own

}  // namespace

void warn(Warnings& warnings, WarningKind kind, int line, std::string text,
          std::string_view subject) {
  Warning* first_of_kind = nullptr;
  int subjects = 0;
  for (Warning& w : warnings.items) {
    if (w.kind != kind) continue;
    if (w.subject == subject) {
      ++w.count;
      return;
    }
    if (first_of_kind == nullptr) first_of_kind = &w;
    ++subjects;
  }
  if (subjects >= kSubjectsKept) {
    // An eleventh subject of a kind adds to the first entry's count, and its own text is dropped.
    ++first_of_kind->count;
    return;
  }
  warnings.items.push_back({line, kind, std::string(subject), std::move(text)});
}

void finish_warnings(Warnings& warnings) {
  std::stable_sort(warnings.items.begin(), warnings.items.end(),
                   [](const Warning& a, const Warning& b) { return a.line < b.line; });
  for (Warning& w : warnings.items) {
    std::string line = shown(w.text);
    if (w.count > 1) line += " (and " + std::to_string(w.count - 1) + " more like it)";
    w.text = std::move(line);
    w.count = 1;
  }
}

}  // namespace quorval::view
