// The examples of the README and the manual pages, taken from the documents as they are written
// and run with the real programs in a temporary tree that stands for /bbs: each does what its
// text says, and says nothing where the text shows nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/rip_header.h"
#include "support/temp_tree.h"
#include "support/visible.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::TempTree;
using testing::visible;

std::string read_text(const std::string& relative) {
  return testing::file_bytes(std::string(QUORVAL_SOURCE_DIR) + "/" + relative);
}

const std::string kReadme = read_text("README.md");
const std::string kPage = read_text("man/quorval.1");
const std::string kViewPage = read_text("man/quorval-view.1");

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
}

// The part of a document from its heading line to the next heading of the same kind.
std::string section(const std::string& document, const std::string& heading,
                    const std::string& next_heading) {
  const std::string text = "\n" + document;
  const std::size_t begin = text.find("\n" + heading + "\n");
  if (begin == std::string::npos) {
    ADD_FAILURE() << "no section " << heading;
    return {};
  }
  const std::size_t end = text.find("\n" + next_heading, begin + heading.size() + 1);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string readme_section(const std::string& heading) {
  return section(kReadme, "## " + heading, "## ");
}

// The blocks between `open` and `close` lines, each as its text.
std::vector<std::string> blocks(const std::string& text, const std::string& open,
                                const std::string& close) {
  std::vector<std::string> found;
  for (std::size_t at = text.find(open); at != std::string::npos;) {
    const std::size_t begin = at + open.size();
    const std::size_t end = text.find(close, begin);
    if (end == std::string::npos) break;
    found.push_back(text.substr(begin, end - begin));
    at = text.find(open, end + close.size());
  }
  return found;
}

std::vector<std::string> readme_blocks(const std::string& heading, const std::string& kind) {
  return blocks(readme_section(heading), "\n```" + kind + "\n", "\n```\n");
}

// A manual page's example blocks in a section, as the reader sees them.
std::vector<std::string> page_examples(const std::string& page, const std::string& heading) {
  std::vector<std::string> found =
      blocks(section(page, ".SH " + heading, ".SH "), "\n.EX\n", "\n.EE\n");
  for (std::string& block : found) {
    replace_all(block, "\\-", "-");
    replace_all(block, "\\(aq", "'");
    replace_all(block, "\\(dq", "\"");
    replace_all(block, "\\e", "\\");
  }
  return found;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A backquoted span of the README, or a bold one of the page, that must be there.
bool mentions(const std::string& document, const std::string& words) {
  return document.find(words) != std::string::npos;
}

// The tree that stands for /bbs: config/ with QUORVAL.CFG as the README shows it, screens/,
// the two programs on PATH and a home folder for ~.
class BbsTree {
 public:
  BbsTree() : root_(fs::canonical(tree_.root()).string()) {
    tree_.make_directory("screens");
    tree_.make_directory("home/rip/fonts");
    tree_.make_directory("home/rip/icons");
    tree_.make_directory("bin");
    fs::create_symlink(QUORVAL_BINARY, tree_.path("bin/quorval"));
    fs::create_symlink(QUORVAL_VIEW_BINARY, tree_.path("bin/quorval-view"));
    write_configuration(readme_blocks("The configuration file", "").at(0));
  }

  // A document's text with /bbs standing for this tree.
  std::string here(std::string text) const {
    replace_all(text, "/bbs", root_);
    return text;
  }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  const TempTree& tree() const { return tree_; }

  // The lines of a configuration example, each ended by CR LF as the documents ask.
  void write_configuration(const std::string& example) const {
    std::string file;
    for (const std::string& line : lines_of(here(example))) file += line + "\r\n";
    tree_.write("config/QUORVAL.CFG", file);
  }

  // The commands run by bash in the folder, as a sysop types them.
  ProgramResult run(const std::string& commands, const std::string& folder = "config") const {
    const std::string bin = path("bin");
    const std::string home = path("home");
    testing::ProgramRun shell{path(folder),
                              {"-c", here(commands)},
                              [bin, home] {
                                setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
                                setenv("HOME", home.c_str(), 1);
                              },
                              "/bin/bash"};
    return testing::run_quorval(shell);
  }

 private:
  TempTree tree_;
  std::string root_;
};

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& bytes) {
  const auto at = [&](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(bytes.at(i)));
  };
  return {(at(16) << 24) | (at(17) << 16) | (at(18) << 8) | at(19),
          (at(20) << 24) | (at(21) << 16) | (at(22) << 8) | at(23)};
}

TEST(DocumentExamples, ConfigurationsConvertAsTheTextSaysWithoutAWarning) {
  const std::vector<std::string> page = page_examples(kPage, "THE CONFIGURATION FILE");
  ASSERT_EQ(page.size(), 2u) << "the file on four lines and on one";
  const struct {
    std::string where, example;
    int border;
    std::string title;
  } cases[] = {
      {"README", readme_blocks("The configuration file", "").at(0), 2, "Harbour Light BBS"},
      {"quorval(1), four lines", page[0], 2, "Harbour Light, 1994"},
      {"quorval(1), one line", page[1], 2, "Harbour Light, 1994"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    BbsTree bbs;
    bbs.write_configuration(c.example);
    bbs.tree().write("screens/HELLO1.BBS", "Hello\r\n");
    const ProgramResult result = bbs.run("quorval HELLO1.BBS >/dev/null");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(visible(result.errors), "");
    EXPECT_EQ(bbs.tree().read("screens/HELLO1.RIP"),
              testing::rip_header(c.border, c.title) + "Hello\r\n");
  }
}

// The backquoted spans of a text.
std::vector<std::string> code_spans(const std::string& text) {
  std::vector<std::string> spans;
  for (std::size_t at = text.find('`'); at != std::string::npos;) {
    const std::size_t end = text.find('`', at + 1);
    if (end == std::string::npos) break;
    spans.push_back(text.substr(at + 1, end - at - 1));
    at = text.find('`', end + 1);
  }
  return spans;
}

// Every border number the README's rule shows selects border 2, without a warning.
TEST(DocumentExamples, BorderNumbersInTheirFormsSelectWhatTheRuleSays) {
  const std::string rules = readme_section("The configuration file");
  const std::size_t begin = rules.find("\n- The border number is read as a number:");
  ASSERT_NE(begin, std::string::npos);
  const std::vector<std::string> forms =
      code_spans(rules.substr(begin, rules.find("\n- ", begin + 1) - begin));
  ASSERT_EQ(forms.size(), 7u) << "2, 2.0, 20E-1, 2D0, &H2, a remark, 2.0000001";
  const std::vector<std::string> lines =
      lines_of(readme_blocks("The configuration file", "").at(0));
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    BbsTree bbs;
    bbs.write_configuration(lines.at(0) + "\n" + lines.at(1) + "\n" + lines.at(2) + "\n" + form);
    bbs.tree().write("screens/HELLO1.BBS", "Hello\r\n");
    const ProgramResult result = bbs.run("quorval HELLO1.BBS >/dev/null");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(bbs.tree().read("screens/HELLO1.RIP"),
              testing::rip_header(2, "Harbour Light BBS") + "Hello\r\n");
  }
}

// The README's RIP names: "`SCREEN` gives `RIP`", each as a run writes it.
TEST(DocumentExamples, RipNamesAreTheOnesTheTextGives) {
  const std::string text = readme_section("The command line");
  const std::size_t begin = text.find("The RIP file's name is");
  ASSERT_NE(begin, std::string::npos);
  const std::vector<std::string> spans =
      code_spans(text.substr(begin, text.find("\n\n", begin) - begin));
  // The spans after the first, RIP, come in pairs, a screen and its RIP file.
  ASSERT_GE(spans.size(), 7u);
  for (std::size_t i = 1; i + 1 < spans.size(); i += 2) {
    SCOPED_TRACE(spans[i]);
    BbsTree bbs;
    bbs.tree().write("screens/" + spans[i], "Hello\r\n");
    const ProgramResult result = bbs.run("quorval " + spans[i] + " >/dev/null");
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_TRUE(bbs.tree().exists("screens/" + spans[i + 1]));
  }
}

// The README's opening: convert, then see the result as callers will.
TEST(DocumentExamples, TheQuickStartConvertsAndDrawsTheScreen) {
  const std::vector<std::string> opening =
      blocks(section(kReadme, "# Quorval", "## "), "\n```sh\n", "\n```\n");
  ASSERT_EQ(opening.size(), 2u) << "the set-up commands, then a run";
  ASSERT_EQ(lines_of(opening[0]).size(), 2u) << "one builds the example, one runs the tests";
  BbsTree bbs;
  bbs.tree().write("screens/HELLO1.BBS", "Hello\r\n");
  const ProgramResult result = bbs.run(opening[1]);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(bbs.tree().read("screens/HELLO1.RIP"),
            testing::rip_header(2, "Harbour Light BBS") + "Hello\r\n");
  ASSERT_TRUE(bbs.tree().exists("screens/HELLO1.png")) << "the comment names it";
  EXPECT_EQ(png_size(bbs.tree().read("screens/HELLO1.png")), std::make_pair(640, 350));
  // The viewer's notes on the stand-in fonts and @NOPAUSE@ are the README's own examples.
  for (const std::string& line : lines_of(result.errors)) {
    EXPECT_TRUE(line.starts_with("quorval-view: ")) << line;
  }
}

// One screen by name, and every ANSI screen of the board from a nightly event.
TEST(DocumentExamples, ConversionCommandsConvertWhatTheyName) {
  const std::vector<std::string> page = page_examples(kPage, "EXAMPLES");
  ASSERT_EQ(page.size(), 2u);
  {
    BbsTree bbs;
    bbs.tree().write("screens/WELCOME.BBS", "Welcome\r\n");
    const ProgramResult result = bbs.run(page[0] + " >/dev/null");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(bbs.tree().read("screens/WELCOME.RIP"),
              testing::rip_header(2, "Harbour Light BBS") + "Welcome\r\n");
  }
  const std::vector<std::string> readme = readme_blocks("The command line", "sh");
  ASSERT_EQ(readme.size(), 2u) << "the synopsis, then the nightly event";
  for (const std::string& nightly : {readme[1], page[1]}) {
    SCOPED_TRACE(nightly);
    BbsTree bbs;
    for (const char* name : {"MENU.ANS", "menu2.ans", "Menu3.Ans", "NEWS.BBS"}) {
      bbs.tree().write(std::string("screens/") + name, "Screen\r\n");
    }
    bbs.tree().write("screens/BAD.ANS", std::string(32767, 'x') + "\r\n");
    const ProgramResult result = bbs.run(nightly);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, bbs.path("screens/BAD.ANS") + ": status 5\n") << "which failed";
    EXPECT_EQ(lines_of(result.errors).size(), 1u) << "the failure's own line: " << result.errors;
    for (const char* rip : {"MENU.RIP", "MENU2.RIP", "MENU3.RIP"}) {
      EXPECT_TRUE(bbs.tree().exists(std::string("screens/") + rip)) << rip;
    }
    EXPECT_FALSE(bbs.tree().exists("screens/NEWS.RIP")) << "not an ANSI screen";
  }
}

// The names the text says: a screen in a folder of the screens directory, and a link to
// /dev/null as an empty screen.
TEST(DocumentExamples, NamesThatHoldAFolderOrADevice) {
  for (const std::string* document : {&kReadme, &kPage}) {
    const bool readme = document == &kReadme;
    SCOPED_TRACE(readme ? "README" : "quorval(1)");
    const std::string link = "ln " + std::string(readme ? "-s" : "\\-s") + " /dev/null EMPTY.BBS";
    ASSERT_TRUE(mentions(*document, link));
    ASSERT_TRUE(mentions(*document, "quorval EMPTY.BBS"));
    ASSERT_TRUE(mentions(*document, "quorval news/today.ans"));
    BbsTree bbs;
    bbs.tree().write("screens/news/today.ans", "Today\r\n");
    ProgramResult result = bbs.run("ln -s /dev/null EMPTY.BBS", "screens");
    ASSERT_EQ(result.exit_status, 0) << result.output;
    result = bbs.run("quorval EMPTY.BBS >/dev/null && quorval news/today.ans >/dev/null");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(bbs.tree().read("screens/EMPTY.RIP"), testing::rip_header(2, "Harbour Light BBS"))
        << "the frame alone";
    EXPECT_TRUE(bbs.tree().exists("screens/news/TODAY.RIP")) << "beside the screen";
    // Named directly, as root it would create /dev/NRIP, which a test may not make.
    ASSERT_TRUE(mentions(*document, "quorval /dev/null"));
    if (geteuid() != 0 && !fs::exists("/dev/NRIP")) {
      result = bbs.run("quorval /dev/null >/dev/null");
      EXPECT_EQ(result.exit_status, 75);
      EXPECT_EQ(result.errors, "quorval: /dev/NRIP: cannot create: Permission denied (error 75)\n");
    }
  }
}

// Each line the documents give as an example of a diagnostic, from the situation it names.
TEST(DocumentExamples, DiagnosticsAreTheProgramsOwnLines) {
  const std::string four_lines = readme_blocks("The configuration file", "").at(0);
  // What makes each example happen: the start folder and what the board lacks.
  const struct {
    std::string says;
    std::string start;
    std::function<void(const BbsTree&)> arrange;
  } situations[] = {
      {"HELLO1.BBS: cannot open: No such file or directory", "config", {}},
      {"its lines end in LF alone", "config",
       [&](const BbsTree& bbs) {
         std::string file;
         for (const std::string& line : lines_of(bbs.here(four_lines))) file += line + "\n";
         bbs.tree().write("config/QUORVAL.CFG", file);
       }},
      {"the double quote that opens its third item", "config",
       [&](const BbsTree& bbs) {
         std::string example = four_lines;
         replace_all(example, "Harbour Light BBS", "\"Harbour Light BBS");
         bbs.write_configuration(example);
       }},
      {"ends before its fourth item (error 62)", "config",
       [&](const BbsTree& bbs) {
         const std::vector<std::string> lines = lines_of(four_lines);
         bbs.write_configuration(lines.at(0) + "\n" + lines.at(1) + "\n" + lines.at(2) + "\n");
       }},
      {"QUORVAL.CFG: cannot open: No such file or directory", "config",
       [](const BbsTree& bbs) { fs::remove(bbs.path("config/QUORVAL.CFG")); }},
      {"cannot change into: No such file or directory; the RIP file", "start",
       [](const BbsTree& bbs) {
         fs::create_directory(bbs.path("start"));
         fs::rename(bbs.path("config/QUORVAL.CFG"), bbs.path("start/QUORVAL.CFG"));
         fs::remove(bbs.path("config"));
         bbs.tree().write("screens/HELLO1.BBS", "Hello\r\n");
       }},
      {"NEWS.BBS: cannot open: Permission denied", "config",
       [](const BbsTree& bbs) {
         bbs.tree().write("screens/NEWS.BBS", "News\r\n");
         fs::permissions(bbs.path("screens/NEWS.BBS"), fs::perms::none);
       }},
  };
  std::vector<std::string> examples;
  for (const std::string& line : lines_of(readme_blocks("When something fails", "text").at(0))) {
    examples.push_back(line);
  }
  for (const std::string& line : lines_of(page_examples(kPage, "DIAGNOSTICS").at(1))) {
    examples.push_back(line);
  }
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    const auto situation = std::find_if(std::begin(situations), std::end(situations),
                                        [&](const auto& s) { return mentions(example, s.says); });
    ASSERT_NE(situation, std::end(situations)) << "no situation known for this example";
    if (situation->says.find("Permission denied") != std::string::npos && geteuid() == 0) {
      continue;  // root may read any file: the line is checked for other users
    }
    BbsTree bbs;
    if (situation->arrange) situation->arrange(bbs);
    const std::string screen = mentions(example, "NEWS.BBS") ? "NEWS.BBS" : "HELLO1.BBS";
    const ProgramResult result = bbs.run("quorval " + screen + " >/dev/null", situation->start);
    EXPECT_NE(result.exit_status, 0);
    EXPECT_EQ(visible(result.errors), visible(bbs.here(example) + "\n"));
  }
}

// The README's examples of the warnings after a conversion, each from a screen that makes it:
// the program's own line holds the example's words.
TEST(DocumentExamples, ScreenWarningsAreTheProgramsOwnWords) {
  const std::string text = readme_section("When something fails");
  const std::size_t begin = text.find("\nAfter the conversion:");
  ASSERT_NE(begin, std::string::npos);
  std::string paragraph = text.substr(begin, text.find("\n\n", begin) - begin);
  replace_all(paragraph, "\n", " ");
  std::string lines_of_text;
  for (int line = 1; line <= 40; ++line) lines_of_text += "line " + std::to_string(line) + "\r\n";
  const struct {
    std::string says;
    std::string border;
    std::string screen;
  } screens[] = {
      {"its lines end in LF alone", "2", "one\ntwo\nthree\n"},
      {"(1039 bytes) wraps at the 85th column of border 1", "1", std::string(1039, 'x') + "\r\n"},
      {"written over in the bottom row of border 1", "1", lines_of_text},
      {"scroll out of the top of border 2", "2", lines_of_text + lines_of_text},
      {"moves the cursor past an edge of border 2", "2", "a\r\nb\r\n\x1b[100Cx\r\n"},
  };
  const std::vector<std::string> lines =
      lines_of(readme_blocks("The configuration file", "").at(0));
  int checked = 0;
  for (std::string example : code_spans(paragraph)) {
    if (example == "quorval-view") continue;
    SCOPED_TRACE(example);
    if (example.starts_with("... ")) example.erase(0, 4);
    const auto screen = std::find_if(std::begin(screens), std::end(screens),
                                     [&](const auto& s) { return mentions(example, s.says); });
    ASSERT_NE(screen, std::end(screens)) << "no screen known for this example";
    BbsTree bbs;
    bbs.write_configuration(lines.at(0) + "\n" + lines.at(1) + "\n" + lines.at(2) + "\n" +
                            screen->border);
    bbs.tree().write("screens/HELLO1.BBS", screen->screen);
    const ProgramResult result = bbs.run("quorval HELLO1.BBS >/dev/null");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(mentions(result.errors, example + "\n")) << result.errors;
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(std::size(screens)));
}

// The viewer's examples, each run where its names lie, and what their comments say.
TEST(DocumentExamples, ViewerCommandsDrawWhatTheySay) {
  BbsTree bbs;
  bbs.tree().write("screens/HELLO1.BBS", "Hello\r\n");
  ASSERT_EQ(bbs.run("quorval HELLO1.BBS >/dev/null").exit_status, 0);
  fs::copy_file(bbs.path("screens/HELLO1.RIP"), bbs.path("screens/MENU.RIP"));
  fs::copy_file(bbs.path("screens/HELLO1.RIP"), bbs.path("screens/news.rip"));
  bbs.tree().make_directory("previews");
  const struct {
    std::string says;  // a part of the command
    std::string picture;
    int width, height;
  } pictures[] = {
      {"quorval-view /bbs/screens/HELLO1.RIP ", "screens/HELLO1.png", 640, 350},
      {"--scale 2", "screens/hello.png", 1280, 700},
      {"--aspect", "screens/HELLO1.png", 640, 480},
      {"< HELLO1.RIP", "screens/hello.png", 640, 350},
      {"--fonts ~/rip/fonts", "screens/HELLO1.png", 640, 350},
      {"--icons ~/rip/icons", "screens/MENU.png", 640, 350},
      {"quorval-view /bbs/screens/*.RIP ", "screens/MENU.png", 640, 350},
      {"-o /bbs/previews/ /bbs/screens/*.RIP", "previews/MENU.png", 640, 350},
  };
  const std::vector<std::string> commands =
      lines_of(readme_blocks("Previewing a RIP file: quorval-view", "sh").at(0));
  EXPECT_EQ(commands.size(), std::size(pictures));
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const auto picture = std::find_if(std::begin(pictures), std::end(pictures), [&](const auto& p) {
      return mentions(command + " ", p.says);
    });
    ASSERT_NE(picture, std::end(pictures)) << "no picture known for this example";
    fs::remove(bbs.path(picture->picture));
    const ProgramResult result = bbs.run(command, "screens");
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    ASSERT_TRUE(bbs.tree().exists(picture->picture));
    EXPECT_EQ(png_size(bbs.tree().read(picture->picture)),
              std::make_pair(picture->width, picture->height));
  }
  // quorval-view(1): every RIP file of the folder, in any case of its extension, beside it and
  // in a folder of their own.
  const std::vector<std::string> page = page_examples(kViewPage, "EXAMPLES");
  ASSERT_EQ(page.size(), 1u);
  fs::remove_all(bbs.path("previews"));
  for (const char* png : {"screens/HELLO1.png", "screens/MENU.png"}) fs::remove(bbs.path(png));
  const ProgramResult result = bbs.run(page[0]);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  for (const char* png : {"screens/HELLO1.png", "screens/MENU.png", "screens/news.png",
                          "previews/HELLO1.png", "previews/MENU.png", "previews/news.png"}) {
    EXPECT_TRUE(bbs.tree().exists(png)) << png;
  }
}

}  // namespace
}  // namespace quorval
