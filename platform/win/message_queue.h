#pragma once
#include "platform/win/message.h"

namespace kuvix::win {

class Application;

// Takes one pending message, after showing what was drawn and processing the pending
// events of the desktop; never waits. Returns false when nothing is pending.
bool peekMessage(Application& app, Message& message);

// Waits for the next message.
void getMessage(Application& app, Message& message);

// Appends a message to the queue (PostMessage); it goes through the window procedure of
// message.window when it is taken.
void postMessage(Application& app, const Message& message);

// Whether a message is waiting, without taking it or processing desktop events.
bool messagePending(const Application& app);

} // namespace kuvix::win
