/*
 * Paces drawing loops by a due time kept in the application's state. Each wait moves that time on
 * by one refresh period, or to the present when it has already passed, and sleeps until then.
 */
#include "win/refresh_pacing.h"

#include "win/application_state.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <thread>

namespace kuvix::win {

double knownRefreshRate(double reported)
{
    // NaN fails the comparison and infinity the second test, so callers can divide by the result.
    return reported > 0 && std::isfinite(reported) ? reported : 60;
}

double refreshRate(const Application&)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return knownRefreshRate(screen ? screen->refreshRate() : 0);
}

RefreshClock::time_point nextRefresh(RefreshClock::time_point& due, RefreshClock::time_point now,
                                     RefreshClock::duration period)
{
    const RefreshClock::time_point next = due + period;
    // With due 100 and period 16, now 110 gives 116, but now 130 gives 130.
    due = next > now ? next : now;
    return due;
}

void waitForNextRefresh(Application& app)
{
    ApplicationState& state = *app.state;
    const auto period = std::chrono::duration_cast<RefreshClock::duration>(
        std::chrono::duration<double>(1.0 / refreshRate(app)));
    // The first turn, and one after a pause (a dialog), count as late: they do not wait.
    const RefreshClock::time_point until = nextRefresh(state.refreshDue, RefreshClock::now(), period);
    ++state.refreshWaits;
    if (!state.standIn)
        std::this_thread::sleep_until(until);
}

int refreshWaits(const Application& app)
{
    return app.state->refreshWaits;
}

} // namespace kuvix::win
