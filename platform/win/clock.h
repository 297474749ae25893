#pragma once
#include <cstdint>

namespace kuvix::win {

// The millisecond clock of the player and the screen saver (TimerCount): steady, counting
// from an arbitrary start, wrapping after about 49 days as a 32-bit count does.
std::uint32_t millisecondClock();

} // namespace kuvix::win
