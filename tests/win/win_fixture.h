#pragma once
#include "win/application.h"
#include "win/control.h"
#include "win/message_queue.h"
#include "win/window.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

namespace kuvix::win::testing {

// A fresh program per test: its own Application, with the cursor, the buttons and the
// person in front of it scripted by the test.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() { useScriptedInput(app); }

    static WindowSpec topLevel(std::string caption, Rect rect)
    {
        WindowSpec spec;
        spec.caption = std::move(caption);
        spec.rect = rect;
        spec.style = WindowStyle::Caption | WindowStyle::SystemMenu;
        spec.background = gdi::Colour{192, 192, 192};
        spec.font = WindowFont::Dialog;
        return spec;
    }

    // Runs a window's loop as the programs do: waits for messages until the window gets a
    // close request, handing every other message to `handle`.
    template <typename Handler>
    void runUntilClosed(Window* window, Handler&& handle)
    {
        for (;;) {
            Message message;
            getMessage(app, message);
            if (message.window == window && message.kind == MessageKind::Close) {
                return;
            }
            handle(message);
        }
    }

    static inline int argc = 1;
    static inline char programName[] = "kuvix-win-test";
    static inline char* argv[] = {programName, nullptr};
    Application app{argc, argv};
};

} // namespace kuvix::win::testing
