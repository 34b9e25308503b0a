// The EGA screen a RIPscrip terminal shows: 640 x 350 pixels, which both the text window and
// the graphics lie on.
#pragma once

namespace quorval {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;

}  // namespace quorval
