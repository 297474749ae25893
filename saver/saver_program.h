#pragma once
// kuvsaver: the player's show of the 3DL files of a configured folder, one randomly chosen
// file after another, in a window of its own that a moved mouse ends, or drawn into the
// window xscreensaver gives it, which ends it by a signal.
#include "platform/win/foreign_window.h"
#include "platform/win/geometry.h"
#include "player/file_timer.h"
#include "shell/bilingual.h"
#include "shell/desktop.h"
#include "player/stage.h"

#include <random>
#include <string>
#include <vector>

namespace kuvix::saver {

// Where the show is drawn.
enum class SaverWindow {
    Own,     // a window of its own, maximised and on top, with the pointer parked; input ends it
    Foreign, // xscreensaver's window (or the root window): no window, no pointer, no input
};

struct SaverState {
    player::Stage stage;
    std::string showFolder;         // a plain prefix of the file names, normally ending in "/"
    // Files the command line gave: shown instead of the folder's, chosen at random as they are.
    std::vector<std::string> givenFiles;
    std::vector<std::string> files; // names without the folder, at most 100, in listing order
    std::string currentName;        // the name in the window title
    player::FileTimer timer;
    bool stopRequested = false;     // the pointer moved: the program ends after this show
    win::Point rememberedPointer{};
    SaverWindow where = SaverWindow::Own;
    win::NativeWindowId foreignWindow = 0;
    std::mt19937 random;

    // What the messages after the frames said, for the end test.
    bool messageTakenAfterFrame = false;
    bool keyTakenAfterFrame = false;
    bool lastMouseMessageHadButton = false;
};

inline constexpr const char* profileSection = "Kuvix!-Show";
inline constexpr const char* profileKey = "DEMOSTRING";

// The show folder from win.ini; without an entry the folder of the installed demonstration
// objects (defaultShowFolder), the program being in executableDir.
std::string readShowFolder(const std::string& executableDir);

// The input box for the folder; a non-empty answer is stored exactly as typed.
void configureSaver(SaverState& saver, const Desktop& desktop);

// DEMO.3DL of the folder without a time limit, else random files of the folder until the
// pointer moves. Without any file the notice is shown (in the foreign window's mode it goes
// to the error output and the start object is shown instead).
void runSaver(SaverState& saver, const Desktop& desktop);

// The loaded scene as film or tumbling until one of the end conditions.
void showFile(SaverState& saver, const Desktop& desktop);

win::Window* openSaverWindow(SaverState& saver, win::Application& app);

} // namespace kuvix::saver
