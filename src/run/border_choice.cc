/*
 * Tests by exact equality without rounding, so 2.5 and NaN reach the fallback.
 */
#include "run/border_choice.h"

#include <initializer_list>

namespace quorval {

int choose_border(float border_number) {
  for (int border : {1, 2, 3}) {
    if (border_number == static_cast<float>(border)) return border;
  }
  return 1;
}

}  // namespace quorval
