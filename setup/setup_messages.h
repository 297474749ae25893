#pragma once
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"

namespace kuvix::win {
struct Message;
}

namespace kuvix::setup {

enum class Break { No, Yes };

// Takes what the installer does with a message it took from the queue: the close request
// of the setup window asks for the end once the running step is over. Reports whether it
// was Ctrl+Break.
Break processMessage(const SetupDesktop& desktop, SetupState& state, const win::Message& message);

// Polls the queue `count` times, processing one pending message per poll.
void pollMessages(const SetupDesktop& desktop, SetupState& state, int count);

// Processes messages until none is pending.
void processPendingMessages(const SetupDesktop& desktop, SetupState& state);

// Waits `ticks` ticks of the 55-millisecond system timer while processing messages;
// Ctrl+Break ends the wait early.
void waitTicks(const SetupDesktop& desktop, SetupState& state, int ticks);

} // namespace kuvix::setup
