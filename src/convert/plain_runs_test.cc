#include "convert/plain_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/processor.h"

namespace quorval {
namespace {

struct Reading {
  const char* name;
  std::size_t (*run)(const unsigned char* bytes, std::size_t size);
};

std::vector<Reading> readings() {
  std::vector<Reading> all{{"plain_run", plain_run}, {"stepwise", stepwise_plain_run}};
#if defined(__SSE2__)
  all.push_back({"16 bytes", sse2_plain_run});
#endif
#if defined(QUORVAL_AVX2)
  if (processor_has_avx2()) all.push_back({"32 bytes", avx2_plain_run});
#endif
  return all;
}

std::size_t run_of(const Reading& reading, const std::string& bytes) {
  return reading.run(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Each of the four bytes at every place of a run long enough for several chunks, behind other
// control bytes (CP437 glyphs in art), which join the line: the run ends just before it.
TEST(PlainRuns, EndAtTheFirstNulLfCrOrCtrlZ) {
  const std::string others = "\x01\x09\x19\x1b\x7f\xff";
  for (const Reading& reading : readings()) {
    for (const char special : {'\x00', '\x0a', '\x0d', '\x1a'}) {
      for (std::size_t at = 0; at <= 100; ++at) {
        std::string bytes(at + 20, '\xdb');
        for (std::size_t i = 0; i < at; i += 7) bytes[i] = others[i % others.size()];
        bytes[at] = special;
        EXPECT_EQ(run_of(reading, bytes), at)
            << reading.name << ": " << static_cast<int>(special) << " at " << at;
      }
    }
    for (std::size_t size = 0; size <= 70; ++size) {
      EXPECT_EQ(run_of(reading, std::string(size, '\x02')), size) << reading.name << ": " << size;
    }
  }
}

}  // namespace
}  // namespace quorval
