#pragma once
#include <optional>
#include <string>

namespace kuvix::win {

// What the session offers a program before its window system is chosen.
struct SessionDisplays {
    bool platformSetByUser = false; // QT_QPA_PLATFORM is set: the user's choice always holds
    bool wayland = false;           // WAYLAND_DISPLAY is set
    bool x11 = false;               // DISPLAY is set (under Wayland: XWayland)
};

SessionDisplays sessionDisplays();

// The window system the programs ask for, or nothing to leave the toolkit's own choice.
// Under Wayland a program may not move the pointer, which the view's saved positions and
// its navigation rely on, so the X11 platform is taken wherever XWayland runs beside it.
std::optional<std::string> chosenPlatform(const SessionDisplays& session);

} // namespace kuvix::win
