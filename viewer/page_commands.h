#pragma once
#include "viewer/program.h"

namespace kuvix::win {
struct Message;
}

namespace kuvix::viewer {

// The handler of a command from a control of the three pages (ids 200 to 450), run by the
// main loop for every notification: fields apply what they hold at once, radio buttons
// switch their option bit, the buttons open the colour dialog, the tuning of the glasses
// and the input boxes for the shading factor and the text size.
void pageCommand(Program& program, const win::Message& message);

// The colour dialog on three colour bytes; they change only when the user confirms.
void chooseColour(Program& program, Colour& colour);

// The input boxes of the options page.
void shadingInput(Program& program);
void textSizeInput(Program& program);

} // namespace kuvix::viewer
