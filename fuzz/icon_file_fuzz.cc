// Any bytes as an icon file, read and put on the screen.
#include "fuzz_target.h"
#include "properties/view_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorval::fuzzing;
  report(check_icon_file(as_bytes(data, size)));
  return 0;
}
