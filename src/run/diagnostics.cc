#include "run/diagnostics.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "base/shown_text.h"
#include "console/cp437.h"
#include "fonts/stroked_metrics.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "text_window/text_window.h"

namespace quorval {

namespace {

constexpr std::string_view kProgram = "quorval: ";
constexpr std::string_view kWarning = "quorval: warning: ";

// A title is quoted in a warning up to this many bytes.
constexpr std::size_t kShownTitle = 80;

constexpr std::string_view kLfAloneHint = "its lines end in LF alone: write CR LF line ends";

void append_part(std::string& out, std::string_view part, std::string_view separator) {
  if (part.empty()) return;
  append_shown(out, part);
  out += separator;
}

std::string warning(std::string_view subject, std::string_view reason) {
  std::string line(kWarning);
  append_part(line, subject, ": ");
  line += reason;
  return line;
}

bool messages_wait_for_console() {
  return is_terminal(StandardStream::kOutput) && is_terminal(StandardStream::kError);
}

// A message is a line of the system's own text.
void write_message(const std::string& line) {
  write_ignoring_failure(StandardStream::kError, line + std::string(plain_text_form().line_end));
}

void report(HeldMessages& held, const std::string& line) {
  if (messages_wait_for_console()) {
    held.lines.push_back(line);
  } else {
    write_message(line);
  }
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  append_shown(out, text);
  return out + "\"";
}

// Measured as the border draws the title: in its font and size from its point. A terminal
// ends the text at a '|', which begins a command.
class TitleMeasure {
 public:
  TitleMeasure(std::string_view title, const TitlePlace& place)
      : drawn_(title.substr(0, title.find('|'))), place_(place) {}

  std::string_view drawn() const { return drawn_; }
  // The last column the first `length` bytes light; nothing when they light none.
  std::optional<int> last_column(std::size_t length) const {
    const fonts::InkSpan ink = fonts::ink_span(place_.font, place_.size, drawn_.substr(0, length));
    if (ink.begin == ink.end) return std::nullopt;
    return place_.x + ink.end - 1;
  }
  // How many of the last bytes light a column past `limit`. A prefix lights as far as it did
  // and more, so the first of them is found by halving; beyond the first 4096 bytes every
  // byte counts as past, whatever the glyphs (every glyph with ink takes a column).
  std::size_t bytes_past(int limit) const {
    std::size_t inside = 0;
    std::size_t beyond = std::min<std::size_t>(drawn_.size(), 4096) + 1;
    while (beyond - inside > 1) {
      const std::size_t middle = inside + (beyond - inside) / 2;
      const std::optional<int> last = last_column(middle);
      if (!last || *last <= limit) {
        inside = middle;
      } else {
        beyond = middle;
      }
    }
    return drawn_.size() - inside;
  }

 private:
  std::string_view drawn_;
  TitlePlace place_;
};

// The title as a caller's terminal shows its bytes, each a glyph of code page 437, written in
// the character set of the sysop's own terminal, as the console writes its screens.
std::string as_callers_see(std::string_view title) {
  std::string out;
  if (!locale_uses_cp437()) {
    append_cp437_as_utf8(out, title);
    return out;
  }
  for (const char byte : title) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) {
      append_shown(out, std::string_view(&byte, 1));
    } else {
      out += byte;
    }
  }
  return out;
}

// A title in quotes, its first kShownTitle bytes as the form gives them.
std::string quoted_title(std::string_view title, std::string (*form)(std::string_view)) {
  return "\"" + form(title.substr(0, kShownTitle)) + (title.size() > kShownTitle ? "...\"" : "\"");
}

std::string last_characters(std::size_t count) {
  return count == 1 ? "its last character" : "its last " + std::to_string(count) + " characters";
}

std::string border_text(const Border& border) {
  return "border " + std::to_string(border.number) + "'s text window";
}

// "85th", "2nd".
std::string ordinal(int n) {
  const int tens = n % 100, units = n % 10;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : units == 1             ? "st"
                       : units == 2             ? "nd"
                       : units == 3             ? "rd"
                                                : "th";
  return std::to_string(n) + suffix;
}

// "line 17 (WHAT)", or "33 lines (the first line 17, WHAT)"; WHAT may be empty.
std::string lines_touched(const LostLines& lost, const std::string& about_first = {}) {
  const std::string first = "line " + std::to_string(lost.first);
  if (lost.count == 1) return about_first.empty() ? first : first + " (" + about_first + ")";
  return std::to_string(lost.count) + " lines (the first " + first +
         (about_first.empty() ? "" : ", " + about_first) + ")";
}

// The screen's lines run through the border's text window as the header leaves it, each with
// the CR LF the RIP file gives it: the window tells what callers see, in the viewer's terms.
void warn_about_window(std::vector<std::string>& warnings, const ScreenTable& table,
                       const Border& border) {
  TextWindow window;
  window.cells_kept = false;  // nothing is drawn
  set_text_window(window, border.window);
  for (int i = 0; i < table.line_count; ++i) {
    feed_text(window, table.lines[static_cast<std::size_t>(i)], i + 1);
    feed_text(window, "\r\n", i + 1);
  }
  const std::string& name = table.source_name;
  const std::string in_window = " of " + border_text(border);
  // Only an LF alone, which ends no line, makes a screen saved with Unix line ends one long
  // line; a few of them inside CR LF lines are part of the art.
  if (table.lfs_in_lines > table.line_count) warnings.push_back(warning(name, kLfAloneHint));
  if (const LostLines& wrapped = window.wrapped; wrapped.count != 0) {
    const std::size_t bytes = table.lines[static_cast<std::size_t>(wrapped.first - 1)].size();
    const int rows = wrapped.times_first + 1;
    std::string reason = lines_touched(wrapped, std::to_string(bytes) + " bytes") +
                         (wrapped.count == 1 ? " wraps" : " wrap") + " at the " +
                         ordinal(window.columns) + " column" + in_window +
                         (wrapped.count == 1 ? " into " : ", the first into ") +
                         std::to_string(rows) + " rows";
    // Art saved as one long line leaves its rows to an 80-column terminal's wrapping.
    if (rows > 2 && window.columns != 80) {
      reason += ": art drawn for an 80-column terminal shows each row after the first shifted";
    }
    warnings.push_back(warning(name, reason));
  }
  if (const LostLines& overwritten = window.overwritten; overwritten.count != 0) {
    warnings.push_back(
        warning(name, lines_touched(overwritten) + (overwritten.count == 1 ? " is" : " are") +
                          " written over in the bottom row" + in_window +
                          ", which does not scroll: callers see in row " +
                          std::to_string(window.rows) + " only what the later lines leave there"));
  }
  if (const LostLines& scrolled = window.scrolled; scrolled.count != 0) {
    warnings.push_back(warning(name, lines_touched(scrolled) +
                                         (scrolled.count == 1 ? " scrolls" : " scroll") +
                                         " out of the top" + in_window + ": callers see its last " +
                                         std::to_string(window.rows) + " rows"));
  }
  if (const LostLines& stopped = window.stopped; stopped.count != 0) {
    warnings.push_back(warning(
        name, lines_touched(stopped) + (stopped.count == 1 ? " moves" : " move") +
                  " the cursor past an edge" + in_window + " (" + std::to_string(window.columns) +
                  " x " + std::to_string(window.rows) + "), where it stops"));
  }
}

}  // namespace

std::string title_out_of_place(std::string_view title, const Border& border) {
  const TitlePlace& place = border.title;
  const TitleMeasure measure(title, place);
  const std::optional<int> last = measure.last_column(measure.drawn().size());
  if (!last || *last <= place.panel_end) return {};
  std::string reason = "the title " + quoted_title(measure.drawn(), shown) +
                       " ends at x = " + std::to_string(*last) + "; ";
  if (place.button_start != 0) {
    reason += "border " + std::to_string(border.number) + "'s title panel ends at " +
              std::to_string(place.panel_end) + ", so callers see " +
              last_characters(measure.bytes_past(place.panel_end)) +
              (*last >= place.button_start ? " over the right Continue button"
                                           : " over the panel's edge");
    if (*last <= kScreenLastColumn) return reason;
    return reason + ", and the last " + std::to_string(measure.bytes_past(kScreenLastColumn)) +
           " cut at the screen's edge, " + std::to_string(kScreenLastColumn);
  }
  return reason + "the screen ends at " + std::to_string(kScreenLastColumn) + ", so callers see " +
         last_characters(measure.bytes_past(kScreenLastColumn)) + " cut";
}

std::string diagnostic_line(const Failure& failure) {
  std::string line(kProgram);
  append_part(line, failure.subject, ": ");
  append_part(line, failure.action, ": ");
  append_shown(line, failure.reason.empty() ? "failed" : failure.reason);
  if (!failure.hint.empty()) {
    line += "; ";
    append_shown(line, failure.hint);
  }
  return line + " (error " + std::to_string(failure.code) + ")";
}

std::vector<std::string> settings_warnings(const Settings& settings) {
  std::vector<std::string> warnings;
  const auto warn = [&](const std::string& reason) {
    warnings.push_back(warning(settings.file_name, reason));
  };
  if (settings.skipped_byte_order_mark) {
    warn("begins with a UTF-8 byte-order mark, which was passed over");
  }
  const std::pair<std::string_view, const std::string&> directories[] = {
      {"home", settings.home_directory}, {"screens", settings.screens_directory}};
  for (const auto& [which, directory] : directories) {
    if (directory.starts_with('~')) {
      warn("the " + std::string(which) + " directory " + quoted(directory) +
           " begins with '~', which is not expanded to a home directory: write the whole path");
    }
  }
  if (settings.title_text.find('|') != std::string::npos) {
    warn("the title holds '|', which a RIPscrip terminal reads as the start of a command");
  }
  if (const std::string reason =
          title_out_of_place(settings.title_text, choose_border(settings.border_number));
      !reason.empty()) {
    warn(reason);
  }
  if (reads_as_utf8(settings.title_text)) {
    warn("the title " + quoted_title(settings.title_text, shown) +
         " is UTF-8 text, which callers' terminals show in code page 437 as " +
         quoted_title(settings.title_text, as_callers_see) +
         "; write it in code page 437 for them to see it as typed");
  }
  const std::string drawn =
      "border " + std::to_string(choose_border(settings.border_number).number) + " was drawn";
  // What the border item was read as: nothing when it names a border, else why not.
  std::string not_a_border;
  if (settings.border_item.empty()) {
    not_a_border = "is empty";
  } else if (!settings.border_is_number) {
    not_a_border = "is not a number";
  } else if (border_numbered(settings.border_number) == nullptr) {
    not_a_border = "is not " + border_number_list();
  }
  // The title stops at an unquoted comma and the rest of its line becomes the border item,
  // whether or not that reads as a number: the real border line is never read.
  if (settings.title_ended_at_comma) {
    const std::string item =
        settings.border_item.empty() ? std::string() : " " + quoted(settings.border_item);
    warn("the title ended at a comma, after " + quoted(settings.title_text) +
         "; the rest of its line was read as the border item" + item +
         (not_a_border.empty() ? "" : ", which " + not_a_border) + ", so " + drawn +
         ", and nothing after it is read; if the comma belongs to the title, put the title "
         "between double quotes");
  } else if (!not_a_border.empty()) {
    const std::string item = settings.border_is_number ? "the border number " : "the border item ";
    warn((settings.border_item.empty() ? std::string("the border item")
                                       : item + quoted(settings.border_item)) +
         " " + not_a_border + "; " + drawn);
  }
  return warnings;
}

std::vector<std::string> conversion_warnings(const ScreenTable& table, const Border& border) {
  std::vector<std::string> warnings;
  if (table.lines_in_file > table.line_count || table.counting_stopped) {
    warnings.push_back(
        warning(table.source_name, (table.counting_stopped ? "more than " : "") +
                                       std::to_string(table.lines_in_file) + " lines; the first " +
                                       std::to_string(table.line_count) + " were converted"));
  }
  warn_about_window(warnings, table, border);
  return warnings;
}

Failure explained_failure(Failure failure, const Settings& settings,
                          std::string_view command_line_text, bool screen_opened) {
  // With its NULs dropped, a file in UTF-16 reads as its ASCII text, but for the byte-order
  // mark, which begins the first item: the home directory is not found at the end.
  if (settings.utf16 && (failure.subject.find("\xFF\xFE") != std::string::npos ||
                         failure.subject.find("\xFE\xFF") != std::string::npos)) {
    failure.subject = settings.file_name;
    failure.action.clear();
    failure.reason =
        "is saved in UTF-16 (Notepad's \"Unicode\"), whose byte-order mark begins "
        "the home directory";
    failure.hint = "save it as ANSI or UTF-8 text";
  }
  if (!screen_opened && command_line_text.starts_with('-')) {
    if (!failure.hint.empty()) failure.hint += "; ";
    failure.hint += "quorval --help shows how to use it";
  }
  return failure;
}

void report_failure(HeldMessages& held, const Failure& failure) {
  report(held, diagnostic_line(failure));
}

void report_warnings(HeldMessages& held, const std::vector<std::string>& warnings) {
  for (const std::string& line : warnings) report(held, line);
}

void write_held_messages(HeldMessages& held) {
  for (const std::string& line : held.lines) write_message(line);
  held.lines.clear();
}

}  // namespace quorval
