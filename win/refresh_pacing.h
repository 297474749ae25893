#pragma once
// Loops that draw a whole frame on every turn (the view window, the player, the screen
// saver) wait for the screen's next refresh when a turn finishes early: a frame drawn
// faster than the screen shows it is never seen, and the steps that advance by one per
// turn then advance at the pace of the screen rather than of the processor. Benchmarks
// draw their frames without this wait.
#include <chrono>

namespace kuvix::win {

class Application;

using RefreshClock = std::chrono::steady_clock;

// The refresh rate of the screen in hertz, 60 when the screen does not say (0 or less).
double refreshRate(const Application& app);
double knownRefreshRate(double reported);

// When the turn that ends at `now` may start the next one: one refresh period after the
// previous turn's start when the turn finished early, at once when it was late (a late turn
// does not make the following ones hurry). `due` is the start of the turn that ends now,
// and becomes the start of the next one.
RefreshClock::time_point nextRefresh(RefreshClock::time_point& due, RefreshClock::time_point now,
                                     RefreshClock::duration period);

// Waits until the screen's next refresh after the previous call, as nextRefresh says. While
// input stands in for a person (a test's script) nothing waits; every wait is counted
// (refreshWaits).
void waitForNextRefresh(Application& app);
int refreshWaits(const Application& app);

} // namespace kuvix::win
