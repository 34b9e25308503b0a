// Any sequence of console operations, on a terminal or on a redirected output.
#include "fuzz_target.h"
#include "properties/console_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorval::fuzzing;
  report(check_console_model(as_bytes(data, size)));
  return 0;
}
