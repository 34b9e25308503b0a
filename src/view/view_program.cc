#include "view/view_program.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/whole_files.h"
#include "view/png_file.h"
#include "view/render.h"

namespace quorval::view {

namespace {

constexpr int kMaxScale = 8;

constexpr const char* kUsage = "usage: quorval-view FILE.RIP [-o OUT.PNG] [--scale N] [--aspect]\n";

constexpr const char* kHelp =
    "usage: quorval-view FILE.RIP [-o OUT.PNG] [--scale N] [--aspect]\n"
    "\n"
    "Draws a RIPscrip file as a caller's RIPscrip 1.54 terminal shows it, on the EGA screen\n"
    "of 640 x 350 pixels, and writes it as an indexed PNG: by default FILE with .png in place\n"
    "of its extension. What a caller would not see as meant (text clipped at an edge, text\n"
    "window lines wrapped, written over or scrolled away, commands skipped, board codes shown\n"
    "as text) is written to standard error, one line each, naming the line of FILE.\n"
    "\n"
    "  -o OUT.PNG   write the picture to OUT.PNG\n"
    "  --scale N    enlarge each pixel to N x N (1 to 8)\n"
    "  --aspect     stretch to 640 x 480, as an EGA monitor shows the screen\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit status: 0 the PNG was written, 1 a file could not be read or written, 2 usage error.\n"
    "The manual page is quorval-view(1).\n";

struct Options {
  std::string input;
  std::string output;
  PngShape shape;
};

int usage_error(const std::string& message) {
  std::fprintf(stderr, "quorval-view: %s\n%s", message.c_str(), kUsage);
  return 2;
}

int file_error(const std::string& name, const char* what, const std::string& reason) {
  std::fprintf(stderr, "quorval-view: %s: %s: %s\n", name.c_str(), what, reason.c_str());
  return 1;
}

// 0 when the options are good, else the exit status to end with.
int parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-o" || argument == "--scale") {
      if (i + 1 == argc) return usage_error(std::string(argument) + " needs a value");
      const std::string value = argv[++i];
      if (argument == "-o") {
        options.output = value;
        continue;
      }
      char* end = nullptr;
      const long scale = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || scale < 1 || scale > kMaxScale) {
        return usage_error("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                           ", not \"" + value + "\"");
      }
      options.shape.scale = static_cast<int>(scale);
    } else if (argument == "--aspect") {
      options.shape.aspect = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return usage_error("unknown option " + std::string(argument));
    } else if (!options.input.empty()) {
      return usage_error("one RIP file at a time");
    } else {
      options.input = argument;
    }
  }
  if (options.input.empty()) return usage_error("no RIP file named");
  if (options.output.empty()) {
    const std::size_t slash = options.input.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = options.input.rfind('.');
    const bool has_extension = dot != std::string::npos && dot > base;
    options.output = options.input.substr(0, has_extension ? dot : std::string::npos) + ".png";
  }
  return 0;
}

// Through a temporary file beside the target, renamed over it once complete, so that a failed
// run never leaves half a picture.
int write_output(const Options& options, const Canvas& canvas) {
  std::string reason;
  const bool written = replace_whole_file(
      options.output,
      [&](std::FILE* file, std::string& png_reason) {
        return write_png(file, canvas, options.shape, png_reason);
      },
      reason);
  return written ? 0 : file_error(options.output, "cannot write", reason);
}

}  // namespace

int run_view(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::puts("quorval-view 2.0.0");
    return 0;
  }
  Options options;
  if (const int status = parse_options(argc, argv, options); status != 0) return status;
  std::string bytes;
  std::string reason;
  if (!read_whole_file(options.input, bytes, reason)) {
    return file_error(options.input, "cannot open", reason);
  }
  const auto preview = std::make_unique<Preview>();
  render_rip_file(bytes, *preview);
  for (const Warning& w : preview->warnings.items) {
    std::fprintf(stderr, "quorval-view: %s:%d: %s\n", options.input.c_str(), w.line,
                 w.text.c_str());
  }
  return write_output(options, preview->canvas);
}

}  // namespace quorval::view
