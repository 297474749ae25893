#pragma once
// What a show of the player or the screen saver draws: the scene of the current file, the
// view, the settings read before the file, and the window with its off-screen buffer.
#include "core/render/draw_scene.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "platform/gdi/raster_canvas.h"
#include "win/geometry.h"
#include "player/view_keyframe.h"

#include <cstdint>
#include <string>

namespace kuvix::win {
struct Window;
}

namespace kuvix::player {

// The option bits until the settings file is read: black background, point discs,
// German texts, planes, shading and the editor's unlimited undo.
inline constexpr std::uint32_t startOptionFlags = 0x17a;

struct FilmState {
    std::int16_t nextPreset = 2; // the saved view (from 1) the film moves to
    std::string fromKeyword;     // the keyword of the view being left
    ViewKeyframe fromView;
    ViewKeyframe toView;
    ViewKeyframe step;
};

struct TumblingState {
    double minDistance = 0;
    double maxDistance = 0;
    double distanceFactor = 0.98;
};

struct Stage {
    Settings settings{startOptionFlags};
    ViewParams view;
    Scene scene;
    RenderSettings render;
    RenderScratch scratch;

    win::Window* window = nullptr;
    gdi::RasterCanvas buffer{0, 0}; // of the window's client size
    // The view is fitted to this size before the window opens: the screen's, which the
    // windows of the shows cover (a window that is still being maximised has a client size
    // of no use for it yet).
    win::Size fitSize{640, 480};

    FilmState film;
    TumblingState tumbling;
};

} // namespace kuvix::player
