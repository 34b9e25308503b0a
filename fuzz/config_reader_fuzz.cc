// Any bytes as QUORVAL.CFG.
#include "fuzz_target.h"
#include "properties/settings_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorval::fuzzing;
  // A non-empty answer aborts inside report, so a normal return means every property held.
  report(check_settings_reader(as_bytes(data, size)));
  return 0;
}
