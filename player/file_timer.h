#pragma once
#include <cstdint>

namespace kuvix::player {

// How long a file is shown: DEMO.3DL for ever, any other about 30 seconds.
enum class TimeLimit { None, ThirtySeconds };

inline constexpr std::uint32_t showMilliseconds = 30000;

// When the current file's show began, by the 32-bit millisecond clock. The clock may
// read 0 at a start, and it wraps after about 49.7 days, so "no limit" is a mode of its
// own and the time passed is the unsigned difference of two readings.
struct FileTimer {
    TimeLimit limit = TimeLimit::None;
    std::uint32_t start = 0;

    void startUnlimited() { limit = TimeLimit::None; }
    void startAt(std::uint32_t now)
    {
        limit = TimeLimit::ThirtySeconds;
        start = now;
    }
    // Whether more than 30000 ms have passed since the start of a limited show.
    bool over(std::uint32_t now) const
    {
        return limit == TimeLimit::ThirtySeconds && std::uint32_t(now - start) > showMilliseconds;
    }
};

} // namespace kuvix::player
