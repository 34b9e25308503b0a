// The screens the program shows on an 80 x 25 terminal, as a test expects them.
#pragma once

#include <string>
#include <vector>

#include "support/pty_screen.h"

namespace quorval::testing {

// The banner box's rows as CP437 text, from row 2 at column 21.
extern const std::vector<std::string> kBannerBox;
extern const std::string kUsageTitle;

// What every conversion shows outside rows 17 and 18: the cleared screen, the box, row 15, the
// completion lines and the cursor below them.
Screen conversion_screen();
// The usage screen when no screen file is named.
Screen usage_screen();

}  // namespace quorval::testing
