// The two readers on bytes in memory, in MB/s: the screen reader on ordinary ANSI lines and on
// the longest lines it takes, the configuration reader on an ordinary file and on long items.
#include <benchmark/benchmark.h>

#include <string>

#include "base/byte_source.h"
#include "convert/screen_table.h"
#include "run/settings.h"

namespace quorval {
namespace {

// Lines like those of a drawn ANSI screen: colour changes between runs of CP437 block and
// frame glyphs, about 120 bytes each, ended by CR LF; a full table of them.
std::string ansi_screen() {
  const std::string pieces[] = {"\x1b[0;1;37;44m", "\xdb\xdb\xb2\xb2\xb1\xb0 ",
                                "\x1b[33m",        "\xc9\xcd\xcd\xcd\xcd\xbb ",
                                "\x1b[0;36m",      "Harbour Light ",
                                "\x1b[40m",        "\xdf\xdc\xdf\xdc  "};
  std::string screen;
  for (int line = 0; line < kScreenTableSlots; ++line) {
    for (int i = 0; i < 10; ++i) screen += pieces[static_cast<std::size_t>(line + i) % 8];
    screen += "\r\n";
  }
  return screen;
}

std::string longest_screen() {
  std::string screen;
  const std::string line(kMaxLineLength, '\xdb');
  for (int i = 0; i < kScreenTableSlots; ++i) screen += line + "\r\n";
  return screen;
}

void read_screen(benchmark::State& state, const std::string& screen) {
  ScreenTable table;
  for (auto _ : state) {
    MemorySource source(screen);
    TextStore store;
    benchmark::DoNotOptimize(read_screen_lines(source, table, store));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(screen.size()));
}

void BM_ScreenReaderAnsiLines(benchmark::State& state) { read_screen(state, ansi_screen()); }
void BM_ScreenReaderLongestLines(benchmark::State& state) { read_screen(state, longest_screen()); }

void read_configuration(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    MemorySource source(file);
    TextStore store;
    benchmark::DoNotOptimize(read_settings_from(source, store));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(file.size()));
}

void BM_ConfigReaderOrdinaryFile(benchmark::State& state) {
  read_configuration(state, "/bbs/config\r\n/bbs/screens\r\nHarbour Light BBS\r\n2\r\n");
}
void BM_ConfigReaderLongItems(benchmark::State& state) {
  const std::string item(64 * 1024, 'x');
  read_configuration(state, item + "\r\n\"" + item + "\"\r\n" + item + "\r\n2\r\n");
}

BENCHMARK(BM_ScreenReaderAnsiLines);
BENCHMARK(BM_ScreenReaderLongestLines);
BENCHMARK(BM_ConfigReaderOrdinaryFile);
BENCHMARK(BM_ConfigReaderLongItems);

}  // namespace
}  // namespace quorval

BENCHMARK_MAIN();
