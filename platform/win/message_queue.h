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

} // namespace kuvix::win
