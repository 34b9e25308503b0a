#include "view/view_program.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/shown_text.h"
#include "base/version.h"
#include "platform/file_identity.h"
#include "platform/file_names.h"
#include "platform/folder_files.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "platform/whole_files.h"
#include "view/exit_statuses.h"
#include "view/png_file.h"
#include "view/render.h"

namespace quorval::view {

namespace {

constexpr int kMaxScale = 8;
// Well above the largest RIP file the converter writes (8.4 MB) and any drawn art, and small
// enough that reading it costs no machine its memory.
constexpr std::size_t kLargestInput = std::size_t{32} << 20;

constexpr const char* kUsage =
    "usage: quorval-view FILE.RIP... [-o OUT.PNG | -o DIR/] [--scale N] [--aspect]\n"
    "       [--fonts DIR] [--icons DIR]\n";

// What --help shows after the usage.
constexpr const char* kHelpBody =
    "\n"
    "Draws each RIPscrip file as a caller's RIPscrip 1.54 terminal shows it, on the EGA\n"
    "screen of 640 x 350 pixels, and writes it as an indexed PNG: by default FILE with .png in\n"
    "place of its extension. What a caller would not see as meant (text clipped at an edge,\n"
    "text window lines wrapped, written over or scrolled away, cursor moves stopped at the\n"
    "window's edge, commands skipped, board codes shown as text) is written to standard\n"
    "error, one line each, naming the line of FILE.\n"
    "A FILE that cannot be read or written is named, and the others are still drawn.\n"
    "A FILE of - is standard input, alone, and then -o names the picture.\n"
    "\n"
    "  -o OUT.PNG   write the picture of the one FILE to OUT.PNG (- for standard output)\n"
    "  -o DIR/      write each picture into DIR, named as its FILE is, with .png\n"
    "  --scale N    enlarge each pixel to N x N (1 to 8)\n"
    "  --aspect     stretch to 640 x 480, as an EGA monitor shows the screen\n"
    "  --fonts DIR  draw fonts 1 to 10 from the BGI font files in DIR (TRIP.CHR ... BOLD.CHR,\n"
    "               as a RIPscrip terminal installs them); QUORVAL_FONTS names DIR too\n"
    "  --icons DIR  draw the icons from the NAME.ICN files in DIR, as the terminals do;\n"
    "               QUORVAL_ICONS names DIR too\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit status:\n";

constexpr const char* kHelpEnd = "\nThe manual page is quorval-view(1).\n";

constexpr const char* kStandardStream = "-";

struct Options {
  std::vector<std::string> inputs;
  std::string output;  // as -o gives it: a picture, a folder ending in a separator, or none
  PngShape shape;
  std::string fonts;
  std::string icons;
  bool help = false;
  bool version = false;
};

// The system's line end for messages, found once at the start, so that even the message for a
// failed allocation takes no more memory.
std::string_view message_line_end() {
  static const std::string_view line_end = plain_text_form().line_end;
  return line_end;
}

// The text with its lines ended as the system ends them.
void append_lines(std::string& text, std::string_view lines) {
  const std::string_view line_end = message_line_end();
  for (const char c : lines) {
    if (c == '\n') {
      text.append(line_end);
    } else {
      text.push_back(c);
    }
  }
}

// One message, whole, in one write to the system: the C library of Windows writes to the
// unbuffered standard error a byte at a time, each byte a call to the system. The names, paths
// and option values in it are as they were given, so every byte of it that a terminal would
// act on is shown escaped.
void report(std::string_view message, std::string_view after = "") {
  std::string text = "quorval-view: ";
  append_shown(text, message);
  append_lines(text, "\n");
  append_lines(text, after);
  write_ignoring_failure(StandardStream::kError, text);
}

ExitStatus usage_error(const std::string& message) {
  report(message, kUsage);
  return kUsageError;
}

ExitStatus file_error(const std::string& name, const char* what, const std::string& reason) {
  report(name + ": " + what + ": " + reason);
  return kFileFailed;
}

std::string help_text() {
  std::string text = std::string(kUsage) + kHelpBody;
  for (const ExitStatusCause& entry : kExitStatuses) {
    text += "   " + std::to_string(entry.status) + "  ";
    text += entry.cause;
    text += '\n';
  }
  return text + kHelpEnd;
}

// Text on standard output that never arrived (a full disk) is no success.
ExitStatus show(std::string_view lines) {
  std::string text;
  append_lines(text, lines);
  WriteFailure failure;
  const bool written =
      write_standard_output([&text](const ByteSink& sink) { return sink(text); }, failure);
  return written ? kWritten : file_error(failure.path, "cannot write", failure.reason);
}

// The long options' codes start past every byte, so that none is taken for a short option.
enum OptionCode : int {
  kOutputOption = 'o',
  kScaleOption = 256,
  kAspectOption,
  kHelpOption,
  kVersionOption,
  kFontsOption,
  kIconsOption,
};

constexpr option kLongOptions[] = {
    {"scale", required_argument, nullptr, kScaleOption},
    {"aspect", no_argument, nullptr, kAspectOption},
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"fonts", required_argument, nullptr, kFontsOption},
    {"icons", required_argument, nullptr, kIconsOption},
    {nullptr, 0, nullptr, 0},
};

// The option as the user wrote it, for a message: "-o", or "--scale" from "--scale=x".
std::string option_written(const char* argument) {
  const std::string_view written = argument;
  return std::string(written.substr(0, written.find('=')));
}

// Takes one option's value; 0 when it is good, else the exit status to end with.
int take_option(int code, const char* value, Options& options) {
  switch (code) {
    case kOutputOption:
      if (*value == '\0') return usage_error("-o needs a file name, not an empty one");
      options.output = value;
      return 0;
    case kScaleOption: {
      char* end = nullptr;
      const long scale = std::strtol(value, &end, 10);
      if (*value == '\0' || *end != '\0' || scale < 1 || scale > kMaxScale) {
        return usage_error("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                           ", not \"" + value + "\"");
      }
      options.shape.scale = static_cast<int>(scale);
      return 0;
    }
    case kAspectOption:
      options.shape.aspect = true;
      return 0;
    case kHelpOption:
      options.help = true;
      return 0;
    case kVersionOption:
      options.version = true;
      return 0;
    case kFontsOption:
      if (*value == '\0') return usage_error("--fonts needs a folder, not an empty name");
      options.fonts = value;
      return 0;
    case kIconsOption:
      if (*value == '\0') return usage_error("--icons needs a folder, not an empty name");
      options.icons = value;
      return 0;
    default:
      return 0;
  }
}

// True when the path ends in a separator, or is a drive alone: a folder to put pictures in.
bool names_folder(std::string_view path) {
  return !path.empty() && file_name_start(path) == path.size();
}

// 0 when the options are good, else the exit status to end with.
int parse_options(int argc, char** argv, Options& options) {
  // The messages are this program's own; a leading ':' tells a missing value from an unknown
  // option.
  opterr = 0;
  optind = 1;
  int code;
  while ((code = getopt_long(argc, argv, ":o:", kLongOptions, nullptr)) != -1) {
    const char* written = argv[optind - 1];
    if (code == ':') return usage_error(option_written(written) + " needs a value");
    if (code == '?') {
      if (optopt >= kScaleOption) return usage_error(option_written(written) + " takes no value");
      if (optopt != 0)
        return usage_error("unknown option -" + std::string(1, static_cast<char>(optopt)));
      return usage_error("unknown option " + option_written(written));
    }
    if (const int status = take_option(code, optarg, options); status != 0) return status;
  }
  if (options.help || options.version) {
    if (argc != 2) return usage_error(std::string(argv[1]) + " takes no other arguments");
    return 0;
  }
  if (optind == argc) return usage_error("no RIP file named");
  options.inputs.assign(argv + optind, argv + argc);
  const bool several = options.inputs.size() > 1;
  if (std::ranges::find(options.inputs, kStandardStream) != options.inputs.end()) {
    if (several) return usage_error("- reads standard input as the one RIP file of the run");
    if (options.output.empty() || names_folder(options.output)) {
      return usage_error("a RIP file read from standard input needs -o to name the picture");
    }
  }
  if (several && !options.output.empty() && !names_folder(options.output)) {
    return usage_error(
        "-o names the picture of one RIP file; for several, -o DIR/ names the "
        "folder of their pictures");
  }
  return 0;
}

// Where the RIP file's picture goes: beside it or into the folder, named as it is with .png in
// place of its extension, or where -o says.
std::string picture_of(const std::string& input, const std::string& output) {
  if (!output.empty() && !names_folder(output)) return output;
  const std::size_t base = file_name_start(input);
  const std::size_t dot = input.rfind('.');
  const std::size_t end = dot != std::string::npos && dot > base ? dot : input.size();
  if (output.empty()) return input.substr(0, end) + ".png";
  return output + input.substr(base, end - base) + ".png";
}

// The files of the run by what they are, whatever names lead to them: a picture never
// replaces a RIP file of the run, nor a picture the run wrote before.
struct KnownFile {
  FileIdentity identity;
  std::string rip_file;  // the name of the RIP file that is it, or whose picture it is
};

struct RunFiles {
  std::vector<KnownFile> rip_files;
  std::vector<KnownFile> pictures;
};

const KnownFile* known(const std::vector<KnownFile>& files, const FileIdentity& identity) {
  const auto found = std::ranges::find_if(
      files, [&](const KnownFile& file) { return same_file(file.identity, identity); });
  return found == files.end() ? nullptr : &*found;
}

std::string shown_name(const std::string& input) {
  return input == kStandardStream ? "(standard input)" : input;
}

// The RIP file read from standard input is the regular file it reads, if it reads one.
bool rip_file_identity(const std::string& input, FileIdentity& identity) {
  return input == kStandardStream ? standard_input_file_identity(identity)
                                  : file_identity(input, identity);
}

// Why the picture may not be written to its target, or nothing when it may.
std::optional<std::string> target_refused(const std::string& input, const std::string& picture,
                                          const RunFiles& files) {
  FileIdentity target;
  if (picture == kStandardStream || !file_identity(picture, target)) return std::nullopt;
  const std::string not_drawn = ": " + shown_name(input) + " is not drawn over it";
  if (const KnownFile* rip_file = known(files.rip_files, target)) {
    FileIdentity own;
    if (rip_file_identity(input, own) && same_file(own, target)) {
      return picture + ": is the RIP file itself: -o must name another file for the picture";
    }
    return picture + ": is also the RIP file " + shown_name(rip_file->rip_file) + not_drawn;
  }
  if (const KnownFile* earlier = known(files.pictures, target)) {
    return picture + ": is also the picture of " + shown_name(earlier->rip_file) + not_drawn;
  }
  return std::nullopt;
}

// What every RIP file of the run is drawn with, set up for the first one that is read: the
// option names the fonts' and the icons' folders over the environment, as a one-off beside a
// setting.
struct Folders {
  bool ready = false;
  std::unique_ptr<fonts::FontFiles> fonts;
  std::string icons;
};

void prepare_folders(const Options& options, Folders& folders) {
  folders.ready = true;
  std::string fonts = options.fonts;
  folders.icons = options.icons;
  for (const auto& [folder, variable] :
       {std::pair{&fonts, "QUORVAL_FONTS"}, std::pair{&folders.icons, "QUORVAL_ICONS"}}) {
    const char* from_environment = std::getenv(variable);
    if (folder->empty() && from_environment != nullptr) *folder = from_environment;
  }
  folders.fonts = std::make_unique<fonts::FontFiles>();
  if (!fonts.empty()) {
    std::vector<std::string> problems;
    fonts::read_font_files(fonts, *folders.fonts, problems);
    for (const std::string& problem : problems) report(problem);
  }
  std::string reason;
  if (!folders.icons.empty() && !folder_readable(folders.icons, reason)) {
    report(folders.icons + ": cannot read the folder: " + reason + "; icons not drawn");
    folders.icons.clear();
  }
}

ExitStatus write_picture(const std::string& picture, const PngShape& shape, const Canvas& canvas) {
  const FileWriter png = [&](const ByteSink& sink) { return write_png(canvas, shape, sink); };
  WriteFailure failure;
  const bool written = picture == kStandardStream ? write_standard_output(png, failure)
                                                  : write_whole_file(picture, png, failure);
  return written ? kWritten : file_error(failure.path, "cannot write", failure.reason);
}

// A RIP file of the command line: its picture is named by the name given, and it is read by
// the name that finds it, as the converter finds its screen, so that a RIP file the converter
// wrote is found by the name its screen was given.
struct RipFile {
  std::string given;
  std::string found;
};

ExitStatus view_file(const Options& options, const RipFile& rip_file, Folders& folders,
                     RunFiles& files) {
  const std::string& input = rip_file.found;
  const std::string picture = picture_of(rip_file.given, options.output);
  if (const std::optional<std::string> refusal = target_refused(input, picture, files)) {
    report(*refusal);
    return kFileFailed;
  }
  const std::string shown_input = shown_name(input);
  FileBytes bytes;
  std::string reason;
  const ReadEnd end = input == kStandardStream
                          ? read_standard_input(kLargestInput, bytes, reason)
                          : read_whole_file(input, kLargestInput, bytes, reason);
  if (end == ReadEnd::kFailed) return file_error(shown_input, "cannot open", reason);
  if (end == ReadEnd::kTooLarge) {
    return file_error(shown_input, "cannot read",
                      "larger than " + std::to_string(kLargestInput >> 20) +
                          " MiB, the most a RIP file may hold");
  }
  if (!folders.ready) prepare_folders(options, folders);
  const auto preview = std::make_unique<Preview>();
  render_rip_file(bytes.bytes(), *preview, folders.fonts.get(), folders.icons);
  for (const Warning& w : preview->warnings.items) {
    report(shown_input + ":" + std::to_string(w.line) + ": " + w.text);
  }
  const ExitStatus status = write_picture(picture, options.shape, preview->canvas);
  if (FileIdentity written;
      status == kWritten && picture != kStandardStream && file_identity(picture, written)) {
    files.pictures.push_back({written, input});
  }
  return status;
}

// Each RIP file in turn; one that fails is named, and the others are still drawn.
ExitStatus view_all(const Options& options) {
  std::vector<RipFile> rip_files;
  RunFiles files;
  for (const std::string& given : options.inputs) {
    RipFile& rip_file = rip_files.emplace_back(
        RipFile{given, given == kStandardStream ? given : name_as_found(given)});
    if (FileIdentity identity; rip_file_identity(rip_file.found, identity)) {
      files.rip_files.push_back({identity, rip_file.found});
    }
  }
  Folders folders;
  ExitStatus status = kWritten;
  for (const RipFile& rip_file : rip_files) {
    try {
      if (view_file(options, rip_file, folders, files) != kWritten) status = kFileFailed;
    } catch (const std::bad_alloc&) {
      // What this file took is given back by now, so the message has room.
      report(shown_name(rip_file.found) + ": out of memory");
      status = kFileFailed;
    }
  }
  return status;
}

}  // namespace

int run_view(int argc, char** argv) {
  message_line_end();
  try {
    Options options;
    if (const int status = parse_options(argc, argv, options); status != 0) return status;
    if (options.help) return show(help_text());
    if (options.version) return show("quorval-view " + std::string(kVersion) + "\n");
    return view_all(options);
  } catch (const std::bad_alloc&) {
    write_ignoring_failure(StandardStream::kError, "quorval-view: out of memory");
    write_ignoring_failure(StandardStream::kError, message_line_end());
    return kFileFailed;
  }
}

}  // namespace quorval::view
