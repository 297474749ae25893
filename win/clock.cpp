#include "win/clock.h"

#include <chrono>

namespace kuvix::win {

namespace {

// The one replaceable piece of the layer: a clock belongs to the process, not to a window.
std::function<std::uint32_t()>& testClock()
{
    static std::function<std::uint32_t()> clock;
    return clock;
}

} // namespace

std::uint32_t millisecondClock()
{
    if (const auto& clock = testClock())
        return clock();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void setMillisecondClockForTests(std::function<std::uint32_t()> clock)
{
    testClock() = std::move(clock);
}

} // namespace kuvix::win
