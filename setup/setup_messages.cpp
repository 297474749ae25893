/*
 * Takes messages from the window layer's queue while the installer works. Each one goes through
 * processMessage, which notes a close request in state.endRequested and reports Ctrl+Break;
 * waitTicks acts on that report, the two other loops drop it.
 */
#include "setup/setup_messages.h"

#include "platform/win/keys.h"
#include "platform/win/message_queue.h"

namespace kuvix::setup {

Break processMessage(const SetupDesktop& desktop, SetupState& state, const win::Message& message)
{
    if (message.kind == win::MessageKind::Close && message.window == desktop.window) {
        state.endRequested = true;
    }
    return message.kind == win::MessageKind::KeyDown && message.key == win::key::cancel ? Break::Yes : Break::No;
}

void pollMessages(const SetupDesktop& desktop, SetupState& state, int count)
{
    for (int poll = 0; poll < count; ++poll) {
        win::Message message;
        // An empty queue still uses up a poll, so this never waits.
        if (win::peekMessage(desktop.app, message)) {
            processMessage(desktop, state, message);
        }
    }
}

void processPendingMessages(const SetupDesktop& desktop, SetupState& state)
{
    win::Message message;
    while (win::peekMessage(desktop.app, message)) {
        processMessage(desktop, state, message);
    }
}

void waitTicks(const SetupDesktop& desktop, SetupState& state, int ticks)
{
    constexpr std::uint32_t tickMilliseconds = 55;
    // Unsigned subtraction keeps the elapsed time right when the clock wraps: start 4294967290 and
    // now 10 give 16.
    const std::uint32_t start = desktop.clock();
    const std::uint32_t pause = std::uint32_t(ticks) * tickMilliseconds;
    // Asleep between messages: the pause must not keep a core busy.
    for (std::uint32_t passed = desktop.clock() - start; passed < pause; passed = desktop.clock() - start) {
        win::Message message;
        // Each wait gets only the time left, so a stream of messages does not restart the pause.
        if (win::waitMessageFor(desktop.app, message, pause - passed) &&
            processMessage(desktop, state, message) == Break::Yes) {
            return;
        }
    }
}

} // namespace kuvix::setup
