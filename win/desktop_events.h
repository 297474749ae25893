#pragma once

namespace kuvix::win {

class Application;

// Lets the desktop show and repaint the program's windows while the program is busy and
// takes no messages, as during a load with its progress window: pending exposures and
// paints are carried out, input stays pending for the next look at the queue.
void updateDesktop(Application& app);

} // namespace kuvix::win
