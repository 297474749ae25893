#pragma once
#include "core/scene.h"
#include "core/settings.h"
#include "core/view_params.h"
#include "viewer/navigation_state.h"

#include <string>

namespace kuvix::viewer {

// Set once at start-up.
struct ProgramPaths {
    std::string windowsDir; // ends in "/"
    std::string programDir; // folder of the help and information files, ends in "/"
};

struct LoopState {
    bool quitRequested = false;
    bool launchedProgram = false;
};

// Everything kuvix owns once and hands to its procedures by reference.
struct Program {
    Settings settings;
    ViewParams view;
    Scene scene;
    ProgramPaths paths;
    LoopState loop;
    NavigationState navigation;
};

} // namespace kuvix::viewer
