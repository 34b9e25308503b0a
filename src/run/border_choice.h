// Which border a border number selects.
#pragma once

namespace quorval {

// Exactly 1, 2 or 3 as single-precision values select those borders; anything else border 1.
int choose_border(float border_number);

}  // namespace quorval
