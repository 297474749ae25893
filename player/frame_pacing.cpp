/*
 * Sleeps until one refresh period after the last frame, at 60 Hz if the screen names no usable
 * rate.
 */
#include "player/frame_pacing.h"

#include "platform/win/application.h"

#include <QGuiApplication>
#include <QScreen>

#include <thread>

namespace kuvix::player {

void waitForNextRefresh(FramePacing& pacing, const win::Application& app)
{
    if (win::headless(app))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hertz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1 / hertz));
    const auto due = pacing.lastFrame + period;
    auto now = std::chrono::steady_clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        // The due time is kept, not the later waking time, so oversleeping does not add up over
        // frames.
        now = due;
    }
    pacing.lastFrame = now;
}

} // namespace kuvix::player
