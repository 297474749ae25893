#pragma once
#include "core/scene.h"
#include "core/settings.h"
#include "core/table_limits.h"
#include "core/view_params.h"
#include "shell/desktop.h"
#include "viewer/navigation_state.h"
#include "viewer/recent_files.h"

#include <cstdint>
#include <map>
#include <string>

namespace kuvix::win {
struct Window;
} // namespace kuvix::win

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

// The names that depend on the language (setLanguageNames).
struct LanguageNames {
    std::string versionText;
    std::string infoFileName;
    std::string helpFileName;
};

// The control panel while it exists.
struct PanelState {
    win::Window* window = nullptr;
    std::int16_t currentPage = 10; // the selected tab: 10, 11 or 12
    // Changes of edit fields that refreshes wrote and whose reports may still be queued, by
    // id, with the text written last. Such a report only echoes what the refresh showed (a
    // shift rounded down, say) and must not become the value; once the field holds other
    // text, its reports are the user's again.
    struct Echo {
        int pending = 0;
        std::string text;
    };
    std::map<int, Echo> pendingEchoes;
    // The dialog running over the panel (the tuning of the glasses or the information),
    // while it runs.
    win::Window* dialog = nullptr;
};

// Everything kuvix owns once and hands to its procedures by reference.
struct Program {
    Settings settings;
    ViewParams view;
    Scene scene;
    ProgramPaths paths;
    LoopState loop;
    NavigationState navigation;
    LanguageNames names;
    PanelState panel;
    RecentFiles recent;
    // The limits of the 3DL reader, which every load and every 3DL write of the program
    // holds to (what is written must read back). Tests make them small.
    ReadLimits readLimits;
    // Set by main, or by a test, before any window opens; it outlives the program.
    const Desktop* desktop = nullptr;
};

} // namespace kuvix::viewer
