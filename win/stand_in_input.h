#pragma once
#include "win/cursor.h"
#include "win/geometry.h"

#include <memory>

namespace kuvix::win {

class Application;

// Input that stands in for the person in front of the program (a test's script). While an
// Application has one, the cursor position and the button state are the stand-in's, and a
// loop that finds the queue empty runs the stand-in's next step instead of waiting for the
// desktop.
class StandInInput {
public:
    virtual ~StandInInput() = default;

    virtual Point cursor() const = 0;
    virtual void moveCursor(Point to) = 0;
    // Whether the desktop stood in for lets a program move the pointer (Wayland does not).
    virtual bool pointerMovable() const { return true; }
    virtual bool buttonDown(MouseButton button) const = 0;

    // Runs the next step; false when none is left.
    virtual bool takeStep() = 0;
    virtual bool stepsLeft() const = 0;
    // The program waits for input and neither a message nor a step is left. A stand-in has
    // nobody to wait for, so it must not return: it throws.
    virtual void waitWithoutInput() = 0;
};

void useStandInInput(Application& app, std::unique_ptr<StandInInput> input);
// The stand-in in use; null while the input is the desktop's.
StandInInput* standInInput(const Application& app);

} // namespace kuvix::win
