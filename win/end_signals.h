#pragma once
// How a program of the suite ends when the system asks it to (SIGTERM from a logout or
// kill, SIGINT from Ctrl+C in a terminal): as if the person had closed its windows, so
// that it writes its settings where its rules say and removes its temporary files.
#include <chrono>

namespace kuvix::win {

class Application;

// From now on SIGTERM and SIGINT ask the program to end. The signal is only noted (a byte
// into a pipe that the message loop watches); the loop then closes the program's dialogs
// of the desktop, answers every later message box with its escape answer without showing
// it, and sends Close to each of the program's top-level windows in turn, newest first,
// every closeInterval, until the program has ended its loops. A second signal, or a
// program that has not ended after giveUpAfter, ends at once as without this call.
void endOnSignals(Application& app);

// Whether such a signal has come.
bool endRequested(const Application& app);

inline constexpr std::chrono::milliseconds closeInterval{20};
inline constexpr std::chrono::seconds giveUpAfter{10};

} // namespace kuvix::win
