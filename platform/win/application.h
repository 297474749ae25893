#pragma once
#include "platform/win/geometry.h"

#include <memory>

namespace kuvix::gdi {
class GlyphCache;
}

namespace kuvix::win {

struct ApplicationState;

// One per program: the Qt application, the message queue, the windows, the cursor and
// button state and the desktop services that keep state (atoms, DDE servers, the help
// viewer). The program creates it first, passes it by reference, and destroys it last.
class Application {
public:
    // argc and argv must outlive the Application (Qt keeps them).
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The layer's own state; program code has no use for it.
    std::unique_ptr<ApplicationState> state;
};

// The screen size in pixels (GetSystemMetrics).
Size screenSize(const Application& app);

// Whether no display could be opened although one was wanted: the program should say so
// and end rather than run unseen. (A session that asks for the offscreen platform, as the
// tests do, has what it asked for.)
bool displayMissing(const Application& app);

// Whether the session runs without a display (the offscreen platform of the tests and CI).
bool headless(const Application& app);

// The program's one glyph cache: the canvases of its windows and controls draw their text
// from it, and a canvas the program makes itself should be handed it
// (RasterCanvas::shareGlyphCache), so that fonts are looked up and glyphs rendered once
// per program rather than once per canvas.
const std::shared_ptr<gdi::GlyphCache>& glyphCache(const Application& app);

} // namespace kuvix::win
