#pragma once
#include "platform/win/message.h"

#include <cstdint>

namespace kuvix::win {

class Application;

// Takes one pending message, after showing what was drawn and processing the pending
// events of the desktop; never waits. Returns false when nothing is pending.
bool peekMessage(Application& app, Message& message);

// Waits for the next message.
void getMessage(Application& app, Message& message);

// Waits for the next message at most `milliseconds`, sleeping meanwhile (a pause that still
// hears Ctrl+Break or a close request); false when none came. With scripted input it does
// not wait: the test's steps and clock are the time there.
bool waitMessageFor(Application& app, Message& message, std::uint32_t milliseconds);

// Appends a message to the queue (PostMessage); it goes through the window procedure of
// message.window when it is taken.
void postMessage(Application& app, const Message& message);

// Whether a message is waiting, without taking it or processing desktop events.
bool messagePending(const Application& app);

// Drops the oldest window messages pending now, at most `most` of them, without running
// window procedures: what the desktop has delivered so far is taken in once, and nothing
// that arrives afterwards is touched, so an action the person begins after the call is
// never lost. Requests of DDE conversations stay. Never waits. Returns how many went.
int discardPendingMessages(Application& app, int most);

} // namespace kuvix::win
