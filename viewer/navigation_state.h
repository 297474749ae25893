#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kuvix::viewer {

// The navigation of the view window and the editor's preview, program-wide: the chosen
// function and the direction flags persist from one visit of the window to the next.
struct NavigationState {
    std::uint8_t navFunction = 0; // always even: 0, 2, 4, 6, 8 or 10
    std::uint16_t navFlags = 0;   // bit f: direction of function f; bit f + 1: held while active
    int bufferWidth = 0;          // client size of the view window when it was last opened
    int bufferHeight = 0;

    // One per function, "Linke Maustaste: " / "Left mouse button: " and its name, in the
    // language of the moment (setNavigationTexts).
    std::array<std::string, 6> helpTexts;
    // The six names joined with "|", as the pop-up menu lists them.
    std::string menuList;
};

} // namespace kuvix::viewer
