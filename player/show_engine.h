#pragma once
// The film and the tumbling: how the player and the screen saver move a loaded scene.
//
// A scene with at least two saved views is a film that glides from view to view, 50 frames
// per transition, from the last view back to the first; any other scene tumbles, turning
// by 0.1, 0.08 and 0.12 radians per frame while its distance swings between 0.2 and 3
// times its start by 2 % per frame. Each frame is drawn whole into the off-screen buffer,
// copied to the window, and handed to the program's ShowControl.
#include "player/stage.h"

namespace kuvix::win {
class Application;
}

namespace kuvix::player {

inline constexpr int framesPerTransition = 50;

// What a frame asks of the film: go on, or leave the transition now (the window closed).
enum class FrameEnd { Continue, LeaveTransition };

// The part of a show that differs between the player and the screen saver.
class ShowControl {
public:
    virtual ~ShowControl() = default;
    // After every frame went to the window: the program's look at its messages.
    virtual FrameEnd afterFrame() = 0;
    // The end test, made between film transitions and after every tumbling frame.
    virtual bool showOver() = 0;
};

// One frame: a buffer of the window's present client size (made anew when the window was
// resized), the scene drawn into it, the buffer copied to the window in one block, and
// the wait for the screen's next refresh.
void drawFrame(Stage& stage, win::Application& app);

// The film or the tumbling, as the scene's saved views choose, until control.showOver().
void playScene(Stage& stage, win::Application& app, ShowControl& control);
void playFilm(Stage& stage, win::Application& app, ShowControl& control);
void tumble(Stage& stage, win::Application& app, ShowControl& control);

// One tumbling frame's move: the three angles on (each brought below 2 pi again), the
// distance by the factor, which turns to growing below the minimum and to shrinking
// above the maximum.
void tumblingStep(ViewParams& view, TumblingState& tumbling);

} // namespace kuvix::player
