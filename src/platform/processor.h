// What the processor can run beyond what the program is built for.
#pragma once

namespace quorval {

// Whether the x86-64 processor has AVX2 and POPCNT, which the code in the foo_avx2.cc files
// uses; false on any other processor. The answer is read once and kept.
bool processor_has_avx2();

}  // namespace quorval
