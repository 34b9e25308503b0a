#include "platform/processor.h"

namespace quorval {

// Asked of code built for every x86-64: the AVX2 files may use their instructions anywhere.
bool processor_has_avx2() {
#if defined(QUORVAL_AVX2)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
#else
  return false;
#endif
}

}  // namespace quorval
