#include "viewer/scene_files.h"

#include "convert/load_scene_file.h"
#include "convert/plg_import.h"
#include "core/read_3dl.h"
#include "core/write_3dl.h"
#include "core/scene.h"
#include "core/settings_io.h"
#include "platform/win/application.h"
#include "platform/win/file_lookup.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "viewer/control_panel.h"
#include "viewer/language_names.h"
#include "viewer/notice.h"

#include <fstream>

namespace kuvix::viewer {

namespace {

bool endsWith(std::string_view name, std::string_view ending)
{
    return name.size() >= ending.size() && name.substr(name.size() - ending.size()) == ending;
}

ReadOptions viewerReadOptions(const Program& program)
{
    ReadOptions options;
    options.variant = ReaderVariant::Viewer;
    fitBufferSize(program, options.bufferWidth, options.bufferHeight);
    return options;
}

void read3dl(Program& program, std::string name)
{
    load3dl(name, program.scene, program.view, program.settings, program.desktop->host, viewerReadOptions(program));
}

void readPlg(Program& program, std::string name)
{
    int width = 0;
    int height = 0;
    fitBufferSize(program, width, height);
    importPlg(name, program.scene, program.view, program.settings, program.desktop->host, width, height);
}

// Reads an existing file by the rule of its first line.
void readByFirstLine(Program& program, const std::string& name, const std::string& existing)
{
    if (readAs3dlByFirstLine(name, firstLineOf(existing)))
        read3dl(program, existing);
    else
        readPlg(program, existing);
    // The file keeps the name it was chosen or stored under.
    program.settings.currentFileName = name;
}

} // namespace

void fitBufferSize(const Program& program, int& width, int& height)
{
    if (program.navigation.bufferWidth > 0 && program.navigation.bufferHeight > 0) {
        width = program.navigation.bufferWidth;
        height = program.navigation.bufferHeight;
        return;
    }
    const win::Size screen = win::screenSize(program.desktop->app);
    width = screen.width;
    height = screen.height;
}

void readProgramSettings(Program& program)
{
    readSettings(win::resolveName(settingsFileName), program.settings, program.view, program.scene);
    program.desktop->ui.setLanguage(program.settings.language());
    setLanguageNames(program);
    loadStartFile(program);
}

void writeProgramSettings(Program& program)
{
    const std::optional<std::string> failure =
        writeSettings(win::resolveName(settingsFileName), program.settings, program.view, program.scene);
    if (failure) {
        const std::string german = std::string("Fehler beim Schreiben von ") + settingsFileName + ":\r\n" + *failure;
        const std::string english = std::string("Error while writing ") + settingsFileName + ":\r\n" + *failure;
        notify(program, {german, english}, {"Fehler", "Error"});
    }
}

void loadStartFile(Program& program)
{
    const std::string name = program.settings.currentFileName;
    const std::optional<std::string> existing = win::findExisting(name);
    if (!win::fileExists(settingsFileName) || !existing) {
        int width = 0;
        int height = 0;
        fitBufferSize(program, width, height);
        program.scene.pointCount = 0;
        buildStartObject(program.scene, program.view, width, height);
    } else {
        readByFirstLine(program, name, *existing);
    }
    program.scene.showPlanes = program.settings.has(option::planes) && program.scene.planeCount > 0;
}

void loadCommand(Program& program)
{
    win::Window* panel = program.panel.window;
    win::enableWindow(panel, win::Availability::Disabled);
    // The viewer loads without the editor's reserve.
    program.scene.pointReserve = 0;
    program.scene.lineReserve = 0;
    const std::string name = chooseFileToLoad(program.desktop->host, program.settings.language(), GemFilter::Without);
    if (!name.empty()) {
        program.settings.currentFileName = name;
        if (endsWith(name, "3DL")) {
            read3dl(program, name);
        } else if (endsWith(name, "PLG")) {
            readPlg(program, name);
        } else if (const std::optional<std::string> existing = win::findExisting(name)) {
            readByFirstLine(program, name, *existing);
        }
    }
    win::enableWindow(panel, win::Availability::Enabled);
    panelRefresh(program);
}

void saveCommand(Program& program)
{
    win::Window* panel = program.panel.window;
    win::enableWindow(panel, win::Availability::Disabled);
    save3dl(program.scene, program.settings, program.desktop->host);
    win::enableWindow(panel, win::Availability::Enabled);
}

void writeTransferFile(Program& program)
{
    // The object writer keeps everything the scene holds, so reading the transfer file
    // back gives what was shown.
    if (const std::optional<std::string> failure = write3dlFile(transferFileName, program.scene)) {
        const std::string german = std::string("Fehler beim Schreiben von ") + transferFileName + ":\r\n" + *failure;
        const std::string english = std::string("Error while writing ") + transferFileName + ":\r\n" + *failure;
        notify(program, {german, english}, {"Fehler", "Error"});
    }
}

} // namespace kuvix::viewer
