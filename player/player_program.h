#pragma once
// kuvplay: DEMO.3DL of the current folder for ever, or else every "*.3DL" file and mesh
// model of the folder in turn for about 30 seconds each, in an endless cycle, each as a film or
// tumbling; a click on the picture opens the information dialog. A folder given on the
// command line takes the current folder's place; files given are played instead. The
// settings file stays the current folder's.
#include "player/file_timer.h"
#include "shell/bilingual.h"
#include "shell/desktop.h"
#include "player/stage.h"

#include <string>
#include <vector>

namespace kuvix::player {

inline constexpr std::size_t maxListedFiles = 100;

struct Player {
    Stage stage;
    // What the command line asked to play instead of the current folder: a folder (a plain
    // prefix of the names, ending in "/"), or the files themselves, played in the order
    // given, or for ever when there is one.
    std::string folder;
    std::vector<std::string> givenFiles;
    std::vector<std::string> files; // the listed names, at most 100, in listing order
    FileTimer timer;
    bool windowClosed = false;      // the person closed the player window: the program ends
    win::Window* infoDialog = nullptr; // the information dialog while it is open
    // Texts handed to the text editor for printing; they are deleted when the player ends,
    // since the editor may read its file long after it was started.
    std::vector<std::string> printFiles;
};

// The program: start-up, the files, the end. Returns the exit status.
int runPlayer(Player& player, const Desktop& desktop);

// The show of the loaded scene until the window is closed or the file's time is over.
void playFile(Player& player, const Desktop& desktop);

// Opens the player window over the screen, kept above all others, titled after the file.
win::Window* openPlayerWindow(const Stage& stage, win::Application& app);

// Removes the print files.
void removePrintFiles(Player& player);

} // namespace kuvix::player
