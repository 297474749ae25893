#pragma once
#include "core/render/draw_scene.h"
#include "platform/gdi/raster_canvas.h"

#include <array>
#include <cstdint>
#include <string>

namespace kuvix::win {
struct Window;
}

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

    // The window being navigated while it is open (the view window or the editor's
    // preview, never both), and its off-screen buffer of the window's client size: every
    // frame is drawn there completely before it is shown, and it keeps the last frame for
    // the bitmap export.
    win::Window* window = nullptr;
    gdi::RasterCanvas buffer{0, 0};
    // The view dialog while it runs over the view window.
    win::Window* dialogWindow = nullptr;
    // What its frames are drawn with (options, colours in effect and the scene's extent for
    // the label size): taken when the view window opens, and for every step of the preview,
    // whose scene the editor changes. The scratch storage makes a frame allocate nothing.
    RenderSettings render;
    RenderScratch scratch;
    // The right button as the preview saw it at its last step: the preview has no loop of
    // its own to take the release message from, so a release is a change of this state.
    bool rightButtonWasDown = false;
    // On a desktop that does not let a program move the pointer, a saved view's pointer
    // position cannot be restored; the view window says so once per run.
    bool pointerNoticeShown = false;
};

} // namespace kuvix::viewer
