#pragma once
#include <cstdint>
#include <functional>

namespace kuvix::win {

// The millisecond clock of the player and the screen saver (TimerCount): steady, counting
// from an arbitrary start, wrapping after about 49 days as a 32-bit count does.
std::uint32_t millisecondClock();

// Puts a clock of the test's own in place of the steady one, so that a test decides when
// 30 seconds have passed (and where the count wraps); an empty function restores the
// steady clock. The programs only ever read millisecondClock.
void setMillisecondClockForTests(std::function<std::uint32_t()> clock);

} // namespace kuvix::win
