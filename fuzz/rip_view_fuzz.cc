// Any bytes as a RIP file, read and drawn by the preview.
#include "fuzz_target.h"
#include "properties/view_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorval::fuzzing;
  report(check_rip_view(as_bytes(data, size)));
  return 0;
}
