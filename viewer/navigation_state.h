#pragma once
#include <cstdint>

namespace kuvix::viewer {

// The navigation of the view window and the editor's preview, program-wide: the chosen
// function and the direction flags persist from one visit of the window to the next.
struct NavigationState {
    std::uint8_t navFunction = 0; // always even: 0, 2, 4, 6, 8 or 10
    std::uint16_t navFlags = 0;   // bit f: direction of function f; bit f + 1: held while active
    int bufferWidth = 0;          // client size of the view window when it was last opened
    int bufferHeight = 0;
};

} // namespace kuvix::viewer
