#include "win/refresh_pacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kuvix::win {
namespace {

using namespace std::chrono_literals;

TEST(RefreshPacing, aScreenThatDoesNotSayIsTakenAsSixtyHertz)
{
    struct Case {
        double reported;
        double taken;
    };
    for (const Case& c : {Case{60, 60}, Case{144, 144}, Case{59.94, 59.94}, Case{0, 60}, Case{-1, 60},
                          Case{std::numeric_limits<double>::quiet_NaN(), 60}})
        EXPECT_EQ(knownRefreshRate(c.reported), c.taken) << c.reported;
}

// A turn that finished early waits for the refresh one period after its start, so the turns
// keep the screen's pace; a late one goes on at once, and the next is measured from it.
TEST(RefreshPacing, anEarlyTurnWaitsForTheNextRefreshAndALateOneDoesNot)
{
    const RefreshClock::time_point start{1000ms};
    const auto period = std::chrono::duration_cast<RefreshClock::duration>(16ms);
    RefreshClock::time_point due = start;
    struct Turn {
        RefreshClock::duration endsAfterStart; // when the turn's drawing was finished
        RefreshClock::duration waitsUntil;
    };
    for (const Turn& turn : {Turn{3ms, 16ms}, Turn{20ms, 32ms}, Turn{50ms, 50ms}, Turn{51ms, 66ms}, Turn{500ms, 500ms}}) {
        EXPECT_EQ(nextRefresh(due, start + turn.endsAfterStart, period), start + turn.waitsUntil);
        EXPECT_EQ(due, start + turn.waitsUntil);
    }
}

} // namespace
} // namespace kuvix::win
