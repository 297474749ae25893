#pragma once
// The steps around every file a show plays: settings and file in, the view reset and the
// window opened, the window closed.
#include "core/text/read_3dl.h"
#include "player/stage.h"

#include <functional>
#include <string>
#include <vector>

namespace kuvix {
class Host;
}

namespace kuvix::player {

// Reads the settings file of the current folder (the option bits kept), then loads the
// file with the reader's variant when the player's load rule gives it to the 3DL reader,
// or through the mesh import for a model (otherwise the scene stays as it was), or builds
// the start object when there is no such file. The name becomes the current file name.
void loadAndPrepare(Stage& stage, const std::string& name, ReaderVariant variant, Host& host);

// The files a show plays from a folder (pattern is the folder, ending in "/", or empty for
// the current one): the 3DL files and the mesh models, in listing order, at most limit.
std::vector<std::string> showFiles(const std::string& folder, std::size_t limit);

// The settings file as loadAndPrepare reads it, and the start object for the scene.
void prepareStartObject(Stage& stage);

// Back to the start of a file's show: the colours in effect and whether planes are shown,
// no shifts, the view fitted to stage.fitSize and seen from alphaDeg 90 and betaDeg 180 at
// twice the fitted distance; then openWindow opens the window, whose client size the
// buffer takes, and the drawing angles are set from the degrees.
void resetView(Stage& stage, const std::function<win::Window*()>& openWindow);

// Closes the window and releases the off-screen buffer.
void closeShowWindow(Stage& stage);

} // namespace kuvix::player
