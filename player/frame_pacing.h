#pragma once
#include <chrono>

namespace kuvix::win {
class Application;
}

namespace kuvix::player {

// The show draws one frame per turn of its loop; a turn that finishes before the screen
// shows its next picture waits for it, so a film runs at the screen's pace and not as fast
// as the processor allows. Without a display there is nothing to wait for.
struct FramePacing {
    std::chrono::steady_clock::time_point lastFrame{};
};

void waitForNextRefresh(FramePacing& pacing, const win::Application& app);

} // namespace kuvix::player
