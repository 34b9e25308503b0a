// Any bytes as a screen file.
#include "fuzz_target.h"
#include "properties/screen_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorval::fuzzing;
  report(check_screen_reader(as_bytes(data, size)));
  return 0;
}
