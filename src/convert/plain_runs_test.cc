#include "convert/plain_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quorval {
namespace {

using Reading = std::pair<const char*, std::size_t (*)(const unsigned char*, std::size_t)>;
const Reading kReadings[] = {{"plain_run", plain_run}, {"stepwise", stepwise_plain_run}};

std::size_t run_of(const Reading& reading, const std::string& bytes) {
  return reading.second(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Each of the four bytes at every place of a run long enough for several chunks, behind other
// control bytes (CP437 glyphs in art), which join the line: the run ends just before it.
TEST(PlainRuns, EndAtTheFirstNulLfCrOrCtrlZ) {
  const std::string others = "\x01\x09\x19\x1b\x7f\xff";
  for (const Reading& reading : kReadings) {
    for (const char special : {'\x00', '\x0a', '\x0d', '\x1a'}) {
      for (std::size_t at = 0; at <= 100; ++at) {
        std::string bytes(at + 20, '\xdb');
        for (std::size_t i = 0; i < at; i += 7) bytes[i] = others[i % others.size()];
        bytes[at] = special;
        EXPECT_EQ(run_of(reading, bytes), at)
            << reading.first << ": " << static_cast<int>(special) << " at " << at;
      }
    }
    for (std::size_t size = 0; size <= 70; ++size) {
      EXPECT_EQ(run_of(reading, std::string(size, '\x02')), size) << reading.first << ": " << size;
    }
  }
}

}  // namespace
}  // namespace quorval
