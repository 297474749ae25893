#pragma once
#include "win/geometry.h"

#include <cstdint>
#include <optional>

namespace kuvix::win {

class Application;
struct Window;

// A native window id of the X Window System (xscreensaver hands its hacks one).
using NativeWindowId = std::uint32_t;

// A window that draws into a window of another program: our surface is embedded in the
// foreign window as a child that covers it, follows its size (looked at on every turn of
// the queue, so a change arrives as a Size message) and shows what bitBlt copies there.
// It has no frame and sends no input messages; the foreign window stays its owner's.
// Fails (returns null) without an X11 display, e.g. on a Wayland-only desktop, or when
// no window has that id. destroyWindow ends the embedding and leaves the foreign window.
Window* createForeignWindow(Application& app, NativeWindowId nativeId);

// The present size of a window of the display, or none without X11 or such a window.
std::optional<Size> nativeWindowSize(const Application& app, NativeWindowId nativeId);

// The root window of the display's first screen, or none without an X11 display.
std::optional<NativeWindowId> rootWindowId(const Application& app);

} // namespace kuvix::win
