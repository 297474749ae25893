#pragma once
#include "win/application.h"
#include "win/clock.h"
#include "win/ui.h"
#include "win/version.h"
#include "win/window.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kuvix::setup {

// The title font: the system font, italic, five times its character height and four times
// its character width.
struct TitleFont {
    std::string face;
    int height = 0;
    int width = 0;
};

// What the installer talks to: the window layer, the person (through the Ui), the setup
// window once it is open, and the platform's version and clock, which tests may set.
struct SetupDesktop {
    SetupDesktop(win::Application& app, win::Ui& ui) : app(app), ui(ui) {}

    win::Application& app;
    win::Ui& ui;
    win::Window* window = nullptr;
    TitleFont titleFont;
    win::Version version = win::getVersion();
    std::function<std::uint32_t()> clock = win::millisecondClock;
};

} // namespace kuvix::setup
