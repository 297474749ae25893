#pragma once
// The full-screen view window: the scene drawn continuously while the mouse turns it and
// a held left button performs the navigation function chosen with the right button.
#include "viewer/program.h"

namespace kuvix::win {
struct Window;
} // namespace kuvix::win

namespace kuvix::viewer {

// The "&Kuvix!" button: prepares the drawing state (stereo angle, planes shown, the saved
// views that match the find keyword, which also move the mouse cursor), opens the window
// over the whole screen, runs navigationLoop until the window is closed, and closes it.
// The panel, when given, is disabled meanwhile and enabled again on return; refreshing it
// is the caller's part.
void enterView(Program& program, win::Window* panel);

// The loop of the open view window (program.navigation.window); returns at its close
// request; the drawing state is the one enterView set up. Every turn polls the queue without waiting, steps the held function, opens the
// pop-up on a right-button release, turns the object after the mouse and draws one whole
// frame into the buffer, which then goes to the window in one block.
void navigationLoop(Program& program);

} // namespace kuvix::viewer
