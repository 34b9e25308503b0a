// The widths that a reading of bytes comes in: a byte at a time, and 16 or 32 bytes at a time
// with the vectors of every x86-64 or of those that have AVX2. A reading gives a function for
// each; the run takes the widest that the processor has, and the tests hold each one it can run
// against the others.
#pragma once

#include <utility>
#include <vector>

#include "platform/processor.h"

namespace quorval {

template <class Reading>
struct ReadingWidths {
  Reading byte_by_byte;
  Reading sixteen;     // byte_by_byte itself where the build has no 16-byte vectors
  Reading thirty_two;  // none where the build has no AVX2 code; run only where the processor has it
};

template <class Reading>
Reading widest(const ReadingWidths<Reading>& widths) {
  return processor_has_avx2() ? widths.thirty_two : widths.sixteen;
}

template <class Reading>
std::vector<std::pair<const char*, Reading>> runnable_widths(const ReadingWidths<Reading>& widths) {
  std::vector<std::pair<const char*, Reading>> all{{"a byte at a time", widths.byte_by_byte},
                                                   {"16 bytes at a time", widths.sixteen}};
  if (processor_has_avx2()) all.emplace_back("32 bytes at a time", widths.thirty_two);
  return all;
}

}  // namespace quorval
