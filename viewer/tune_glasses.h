#pragma once
#include "viewer/program.h"

namespace kuvix::viewer {

// The tuning dialog for the eye colours of the glasses chosen now (red/blue or red/green):
// one colour button per background and eye. The dialog edits a copy, which is written back
// when it closes.
void tuneGlasses(Program& program);

namespace tuning {
inline constexpr int whiteLeft = 104;
inline constexpr int whiteRight = 105;
inline constexpr int blackLeft = 106;
inline constexpr int blackRight = 107;
} // namespace tuning

} // namespace kuvix::viewer
