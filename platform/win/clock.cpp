/*
 * Cuts the steady clock's milliseconds to 32 bits; unsigned subtraction of two readings survives
 * one wrap.
 */
#include "platform/win/clock.h"

#include <chrono>

namespace kuvix::win {

std::uint32_t millisecondClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace kuvix::win
