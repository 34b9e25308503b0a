#include "view/view_program.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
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
    "usage: quorval-view FILE.RIP [-o OUT.PNG] [--scale N] [--aspect] [--fonts DIR]\n"
    "       [--icons DIR]\n";

// What --help shows after the usage.
constexpr const char* kHelpBody =
    "\n"
    "Draws a RIPscrip file as a caller's RIPscrip 1.54 terminal shows it, on the EGA screen\n"
    "of 640 x 350 pixels, and writes it as an indexed PNG: by default FILE with .png in place\n"
    "of its extension. What a caller would not see as meant (text clipped at an edge, text\n"
    "window lines wrapped, written over or scrolled away, commands skipped, board codes shown\n"
    "as text) is written to standard error, one line each, naming the line of FILE.\n"
    "A FILE of - is standard input, and then -o names the picture.\n"
    "\n"
    "  -o OUT.PNG   write the picture to OUT.PNG (- for standard output)\n"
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
  std::string input;
  std::string output;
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
  const bool written = write_standard_output(
      [&text](const ByteSink& sink) { return sink(text); }, failure);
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
      if (optopt != 0) return usage_error("unknown option -" + std::string(1, static_cast<char>(optopt)));
      return usage_error("unknown option " + option_written(written));
    }
    if (const int status = take_option(code, optarg, options); status != 0) return status;
  }
  if (options.help || options.version) {
    if (argc != 2) return usage_error(std::string(argv[1]) + " takes no other arguments");
    return 0;
  }
  if (optind == argc) return usage_error("no RIP file named");
  if (optind + 1 < argc) return usage_error("one RIP file at a time");
  options.input = argv[optind];
  if (options.input == kStandardStream && options.output.empty()) {
    return usage_error("a RIP file read from standard input needs -o to name the picture");
  }
  if (options.output.empty()) {
    const std::size_t base = file_name_start(options.input);
    const std::size_t dot = options.input.rfind('.');
    const bool has_extension = dot != std::string::npos && dot > base;
    options.output = options.input.substr(0, has_extension ? dot : std::string::npos) + ".png";
  }
  return 0;
}

ExitStatus write_output(const Options& options, const Canvas& canvas) {
  const FileWriter png = [&](const ByteSink& sink) {
    return write_png(canvas, options.shape, sink);
  };
  WriteFailure failure;
  const bool written = options.output == kStandardStream
                           ? write_standard_output(png, failure)
                           : write_whole_file(options.output, png, failure);
  return written ? kWritten : file_error(failure.path, "cannot write", failure.reason);
}

// True when the picture's target is the RIP file itself, by whatever name or link; read from
// standard input, the regular file that standard input reads.
bool picture_replaces_input(const Options& options) {
  FileIdentity input;
  FileIdentity target;
  const bool input_known = options.input == kStandardStream
                               ? standard_input_file_identity(input)
                               : file_identity(options.input, input);
  return input_known && options.output != kStandardStream &&
         file_identity(options.output, target) && target == input;
}

ExitStatus view(Options& options) {
  const bool from_standard_input = options.input == kStandardStream;
  // Found as the converter finds its screen, so that a RIP file it wrote is found by the name
  // its screen was given.
  if (!from_standard_input) options.input = name_as_found(options.input);
  const std::string shown_input = from_standard_input ? "(standard input)" : options.input;
  if (picture_replaces_input(options)) {
    report(options.output +
           ": is the RIP file itself: -o must name another file for the picture");
    return kFileFailed;
  }
  FileBytes bytes;
  std::string reason;
  const ReadEnd end = from_standard_input
                          ? read_standard_input(kLargestInput, bytes, reason)
                          : read_whole_file(options.input, kLargestInput, bytes, reason);
  if (end == ReadEnd::kFailed) return file_error(shown_input, "cannot open", reason);
  if (end == ReadEnd::kTooLarge) {
    return file_error(shown_input, "cannot read",
                      "larger than " + std::to_string(kLargestInput >> 20) +
                          " MiB, the most a RIP file may hold");
  }
  // The option names the fonts' and the icons' folders over the environment, as a one-off
  // beside a setting.
  for (const auto& [folder, variable] : {std::pair{&options.fonts, "QUORVAL_FONTS"},
                                         std::pair{&options.icons, "QUORVAL_ICONS"}}) {
    const char* from_environment = std::getenv(variable);
    if (folder->empty() && from_environment != nullptr) *folder = from_environment;
  }
  const auto fonts = std::make_unique<fonts::FontFiles>();
  if (!options.fonts.empty()) {
    std::vector<std::string> problems;
    fonts::read_font_files(options.fonts, *fonts, problems);
    for (const std::string& problem : problems) report(problem);
  }
  if (!options.icons.empty() && !folder_readable(options.icons, reason)) {
    report(options.icons + ": cannot read the folder: " + reason + "; icons not drawn");
    options.icons.clear();
  }
  const auto preview = std::make_unique<Preview>();
  render_rip_file(bytes.view(), *preview, fonts.get(), options.icons);
  for (const Warning& w : preview->warnings.items) {
    report(shown_input + ":" + std::to_string(w.line) + ": " + w.text);
  }
  return write_output(options, preview->canvas);
}

}  // namespace

int run_view(int argc, char** argv) {
  message_line_end();
  try {
    Options options;
    if (const int status = parse_options(argc, argv, options); status != 0) return status;
    if (options.help) return show(help_text());
    if (options.version) return show("quorval-view " + std::string(kVersion) + "\n");
    return view(options);
  } catch (const std::bad_alloc&) {
    write_ignoring_failure(StandardStream::kError, "quorval-view: out of memory");
    write_ignoring_failure(StandardStream::kError, message_line_end());
    return kFileFailed;
  }
}

}  // namespace quorval::view
