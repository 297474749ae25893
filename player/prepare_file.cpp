/*
 * Fills the stage for a show and takes its window down again. loadAndPrepare reads the settings,
 * picks a reader by the name and the first line, and loads the scene; resetView then fits the view
 * to that scene and opens the window. Both work with stage.fitSize, so it must be set before
 * either is called.
 */
#include "player/prepare_file.h"

#include "convert/load_rule.h"
#include "convert/mesh_formats.h"
#include "convert/mesh_import.h"
#include "core/text/settings_io.h"
#include "core/messages/unattended_host.h"
#include "win/file_lookup.h"
#include "win/window.h"


namespace kuvix::player {

namespace {

constexpr double pi = 3.141592653589793;

} // namespace

std::vector<std::string> showFiles(const std::string& folder, std::size_t limit)
{
    std::vector<std::string> files;
    for (std::string& name : win::findFiles(folder + "*.*")) {
        // The limit counts the names kept, so files of other kinds do not use it up.
        if (files.size() >= limit)
            break;
        if (win::matchesPattern(name, "*.3DL") || isMeshName(name))
            files.push_back(std::move(name));
    }
    return files;
}

void prepareStartObject(Stage& stage)
{
    // The settings are read first, because the read is handed the same scene and view that the
    // start object is then built in.
    readSettings(win::resolveName(settingsFileName), stage.settings, stage.view, stage.scene);
    buildStartObject(stage.scene, stage.view, stage.fitSize.width, stage.fitSize.height);
}

void loadAndPrepare(Stage& stage, const std::string& name, ReaderVariant variant, Host& host)
{
    const std::optional<std::string> existing = win::findExisting(name);
    if (!existing) {
        // A missing file is not reported: the start object is shown under its name.
        prepareStartObject(stage);
        stage.settings.currentFileName = name;
        return;
    }
    readSettings(win::resolveName(settingsFileName), stage.settings, stage.view, stage.scene);
    const SceneReader reader = chooseSceneReader(LoadRule::Player, name, firstLineOf(*existing));
    if (reader == SceneReader::Mesh) {
        // The import's summary would stop the show at every model, so the player passes on
        // only its failures, and the saver, which shows nothing, none.
        std::string path = *existing;
        UnattendedHost quiet;
        importMesh(path, stage.scene, stage.view, stage.settings, quiet, stage.fitSize.width, stage.fitSize.height);
        if (variant != ReaderVariant::Saver)
            for (const UnattendedHost::Message& message : quiet.messages)
                if (message.title != "Info")
                    host.messageBox(message.text, message.title, Buttons::Ok);
    } else if (reader == SceneReader::Kuvix3dl) {
        std::string path = *existing;
        ReadOptions options;
        options.variant = variant;
        options.bufferWidth = stage.fitSize.width;
        options.bufferHeight = stage.fitSize.height;
        load3dl(path, stage.scene, stage.view, stage.settings, host, options);
    }
    // Set last, since the readers above are handed the same settings.
    stage.settings.currentFileName = name;
}

void resetView(Stage& stage, const std::function<win::Window*()>& openWindow)
{
    Settings& settings = stage.settings;
    ViewParams& view = stage.view;
    stage.scene.showPlanes = settings.has(option::planes) && stage.scene.planeCount > 0;
    // Labels are masked out for drawing alone; the settings keep the flag, as the dialog may write
    // them to the file.
    stage.render = RenderSettings{settings.optionFlags & ~option::labels, coloursInEffect(settings),
                                  sceneExtent(stage.scene)};
    view.shiftX = 0;
    view.shiftY = 0;
    fitView(view, stage.scene, stage.fitSize.width, stage.fitSize.height);
    view.alphaDeg = 90;
    view.betaDeg = 180;
    view.distance *= 2;

    stage.window = openWindow();
    // The drawing buffer takes the size of the window's client area, so the window has to be open
    // by now.
    const win::Size device = win::deviceClientSize(stage.window);
    stage.buffer = gdi::RasterCanvas(device.width, device.height);
    // The radians follow the degrees set above: 90 gives about 1.571 and 180 about 3.142.
    view.alpha = view.alphaDeg * pi / 180;
    view.beta = view.betaDeg * pi / 180;
    view.gamma = view.gammaDeg * pi / 180;
}

void closeShowWindow(Stage& stage)
{
    // The pointer is cleared below, so a second call finds no window to destroy.
    if (stage.window)
        win::destroyWindow(stage.window);
    stage.window = nullptr;
    stage.buffer = gdi::RasterCanvas(0, 0);
}

} // namespace kuvix::player
