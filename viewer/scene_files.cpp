/*
 * Connects the panel's commands and the start-up with the readers and writers of scene, settings
 * and recent files. A load looks the name up on disk, lets the load rule choose a reader from the
 * name and the first line, and has readWith run it on the shared Program. Loads by the user or the
 * command line pass through loadNamedFile, which also updates the recent list; loadStartFile goes
 * to readWith directly and leaves that list alone. Commands that load disable the panel first,
 * then enable and refresh it.
 */
#include "viewer/scene_files.h"

#include "convert/load_rule.h"
#include "convert/mesh_formats.h"
#include "convert/mesh_import.h"
#include "convert/plg_import.h"
#include "core/read_3dl.h"
#include "core/scene.h"
#include "core/settings_io.h"
#include "core/write_3dl.h"
#include "platform/win/application.h"
#include "platform/win/file_lookup.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "viewer/control_panel.h"
#include "viewer/language_names.h"
#include "viewer/notice.h"
#include "viewer/panel_layout.h"
#include "viewer/recent_files_file.h"

#include <cassert>
#include <filesystem>

namespace kuvix::viewer {

namespace {

ReadOptions viewerReadOptions(const Program& program)
{
    ReadOptions options;
    options.variant = ReaderVariant::Viewer;
    options.limits = program.readLimits;
    // Fills both size fields of the options, with the same size the other readers get as
    // arguments.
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

void readMesh(Program& program, std::string name)
{
    int width = 0;
    int height = 0;
    fitBufferSize(program, width, height);
    importMesh(name, program.scene, program.view, program.settings, program.desktop->host, width, height);
}

// Reads the file of that name, found at path, with the reader the load rule chose for it;
// without one nothing is read. Returns whether a reader ran.
bool readWith(Program& program, SceneReader reader, const std::string& name, const std::string& path)
{
    switch (reader) {
    case SceneReader::Kuvix3dl: read3dl(program, path); break;
    case SceneReader::Plg: readPlg(program, path); break;
    case SceneReader::Mesh: readMesh(program, path); break;
    // Where assertions are compiled out, this ends like Nothing: no reader runs and the scene
    // stays.
    case SceneReader::Gem: assert(false && "the panel imports no GEM metafile"); return false;
    case SceneReader::Nothing: return false;
    }
    // The file keeps the name it was chosen or stored under.
    program.settings.currentFileName = name;
    // True says that a reader ran, not that it succeeded. readProgramSettings therefore looks at
    // the scene's counts afterwards.
    return true;
}

// A file that was read goes to the front of the list, under its absolute name, so that it
// is found again whatever folder the program runs in next time.
void rememberLoadedFile(Program& program, const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Without an absolute name the file is left out of the list, since readRecentFiles skips lines
    // that do not start with "/".
    if (error)
        return;
    // Normalising lets two spellings share one entry: "/a/b/../c.3dl" is kept as "/a/c.3dl".
    rememberFile(program.recent, absolute.lexically_normal().string());
    // The whole list is written after each load. If that fails, the list in memory still holds the
    // new entry.
    if (const std::optional<std::string> failure = writeRecentFiles(recentFilesName, program.recent)) {
        const std::string german = std::string("Fehler beim Schreiben von ") + recentFilesName + ":\r\n" + *failure;
        const std::string english = std::string("Error while writing ") + recentFilesName + ":\r\n" + *failure;
        notify(program, {german, english}, {"Fehler", "Error"});
    }
}

// The load rule for a name whose file, when there is one, is at existing.
SceneReader readerFor(LoadRule rule, const std::string& name, const std::optional<std::string>& existing)
{
    // With no file there is no first line, which the rule is told by nullopt rather than by an
    // empty text.
    if (!existing)
        return chooseSceneReader(rule, name, std::nullopt);
    const std::string firstLine = firstLineOf(*existing);
    // The view points into firstLine, which has to live until the call returns.
    return chooseSceneReader(rule, name, std::string_view(firstLine));
}

} // namespace

void fitBufferSize(const Program& program, int& width, int& height)
{
    // Both must be above zero; a size of 0 by 150, say, falls through to the screen's. Either way
    // both results are set, so callers may start them at 0.
    if (program.navigation.bufferWidth > 0 && program.navigation.bufferHeight > 0) {
        width = program.navigation.bufferWidth;
        height = program.navigation.bufferHeight;
        return;
    }
    const win::Size screen = win::screenSize(program.desktop->app);
    width = screen.width;
    height = screen.height;
}

void readProgramSettings(Program& program, const std::optional<std::string>& givenFile)
{
    // The settings come first because they supply the language for the texts and the name that
    // loadStartFile loads.
    readSettings(win::resolveName(settingsFileName), program.settings, program.view, program.scene);
    program.desktop->ui.setLanguage(program.settings.language());
    setLanguageNames(program);
    // Read before any file is loaded: loadNamedFile adds to this list and writes it back, and
    // starting from an empty one would overwrite the stored entries.
    program.recent = readRecentFiles(recentFilesName);
    if (!givenFile) {
        loadStartFile(program);
        return;
    }
    // For a missing file the user has already seen the message when the start file is loaded in
    // its place.
    if (!loadOutsideFile(program, *givenFile)) {
        loadStartFile(program);
        return;
    }
    // A file that could not be read leaves an empty scene, which the panel never shows.
    if (program.scene.pointCount <= 0 || program.scene.lineCount <= 0) {
        int width = 0;
        int height = 0;
        fitBufferSize(program, width, height);
        program.scene.pointCount = 0;
        buildStartObject(program.scene, program.view, width, height);
    }
    // loadStartFile ends with the same line, so the early returns above need none. Planes are
    // shown only if the option is on and the scene has at least one.
    program.scene.showPlanes = program.settings.has(option::planes) && program.scene.planeCount > 0;
}

void writeProgramSettings(Program& program)
{
    const std::optional<std::string> failure =
        writeSettings(win::resolveName(settingsFileName), program.settings, program.view, program.scene);
    // A failure is only reported to the user; the caller gets no result.
    if (failure) {
        const std::string german = std::string("Fehler beim Schreiben von ") + settingsFileName + ":\r\n" + *failure;
        const std::string english = std::string("Error while writing ") + settingsFileName + ":\r\n" + *failure;
        notify(program, {german, english}, {"Fehler", "Error"});
    }
}

void loadStartFile(Program& program)
{
    // A copy, because the readers are handed the settings that hold the original, and readWith
    // stores the name back after they have run.
    const std::string name = program.settings.currentFileName;
    const std::optional<std::string> existing = win::findExisting(name);
    // Without a settings file the start object is built even if a file of the current name exists.
    if (!win::fileExists(settingsFileName) || !existing) {
        int width = 0;
        int height = 0;
        fitBufferSize(program, width, height);
        program.scene.pointCount = 0;
        buildStartObject(program.scene, program.view, width, height);
    } else {
        readWith(program, readerFor(LoadRule::Reload, name, existing), name, *existing);
    }
    program.scene.showPlanes = program.settings.has(option::planes) && program.scene.planeCount > 0;
}

void loadCommand(Program& program)
{
    win::Window* panel = program.panel.window;
    // Keeps the panel from taking input while the dialog and the load run. Each path from here
    // must reach the matching call that enables it again.
    win::enableWindow(panel, win::Availability::Disabled);
    // The viewer loads without the editor's reserve.
    program.scene.pointReserve = 0;
    program.scene.lineReserve = 0;
    const Language language = program.settings.language();
    const std::string name = chooseFileToLoad(program.desktop->host, language, GemFilter::Without, {meshFilter(language)});
    // With an empty name nothing is loaded, but the panel is still enabled and refreshed.
    if (!name.empty())
        loadNamedFile(program, name);
    win::enableWindow(panel, win::Availability::Enabled);
    panelRefresh(program);
}

void loadNamedFile(Program& program, const std::string& name)
{
    // The viewer loads without the editor's reserve.
    program.scene.pointReserve = 0;
    program.scene.lineReserve = 0;
    // Set before a reader is chosen, so the name becomes current even when readWith finds nothing
    // to run.
    program.settings.currentFileName = name;
    const std::optional<std::string> existing = win::findExisting(name);
    // The name is what the settings keep; the path found on disk is what gets read and remembered.
    // The two can differ. A name without a file is passed on as it is, but never enters the recent
    // list.
    if (readWith(program, readerFor(LoadRule::Panel, name, existing), name, existing.value_or(name)) && existing)
        rememberLoadedFile(program, *existing);
}

bool loadOutsideFile(Program& program, const std::string& name)
{
    if (win::findExisting(name)) {
        loadNamedFile(program, name);
        return true;
    }
    const std::size_t listed = program.recent.paths.size();
    std::erase(program.recent.paths, name);
    // The size tells whether an entry was removed, so the list is written only if it changed.
    // Entries are compared as exact text: "c.3dl" does not remove "/a/c.3dl".
    if (program.recent.paths.size() != listed) {
        if (const std::optional<std::string> failure = writeRecentFiles(recentFilesName, program.recent)) {
            const std::string german = std::string("Fehler beim Schreiben von ") + recentFilesName + ":\r\n" + *failure;
            const std::string english = std::string("Error while writing ") + recentFilesName + ":\r\n" + *failure;
            notify(program, {german, english}, {"Fehler", "Error"});
        }
    }
    notify(program, {"Die Datei '" + name + "' gibt es nicht.", "The file '" + name + "' does not exist."},
           {"Fehler", "Error"});
    return false;
}

void recentCommand(Program& program)
{
    win::Window* panel = program.panel.window;
    win::Point below{};
    for (const ControlSpec& spec : panelFrameControls())
        if (spec.id == control::recent)
            below = win::clientToScreen(panel, {spec.x, spec.y + spec.height});
    const bool german = program.settings.language() == Language::German;
    const std::optional<int> chosen =
        win::trackPopupMenu(program.desktop->ui, recentMenuItems(program.recent, german), below);
    // An empty list still shows its heading, so a choice there must not be used as an index. The
    // cast makes a negative number huge, and the range test refuses it. Returning here also comes
    // before the panel is disabled.
    if (!chosen || program.recent.paths.empty() || std::size_t(*chosen) >= program.recent.paths.size())
        return;
    // A copy, since loading reorders the list and a missing file is erased from it; a reference
    // into the list would not survive that.
    const std::string name = program.recent.paths[std::size_t(*chosen)];
    win::enableWindow(panel, win::Availability::Disabled);
    loadOutsideFile(program, name);
    win::enableWindow(panel, win::Availability::Enabled);
    panelRefresh(program);
}

void dropCommand(Program& program, const std::vector<std::string>& files)
{
    // Checked before the panel is disabled, and because front() needs at least one element.
    if (files.empty())
        return;
    win::Window* panel = program.panel.window;
    win::enableWindow(panel, win::Availability::Disabled);
    loadOutsideFile(program, files.front());
    win::enableWindow(panel, win::Availability::Enabled);
    panelRefresh(program);
}

void saveCommand(Program& program)
{
    win::Window* panel = program.panel.window;
    win::enableWindow(panel, win::Availability::Disabled);
    // Gets the same limits as viewerReadOptions, so that writing and reading hold to one set.
    save3dl(program.scene, program.settings, program.desktop->host, program.readLimits);
    win::enableWindow(panel, win::Availability::Enabled);
}

void writeTransferFile(Program& program)
{
    // The object writer keeps everything the scene holds, so reading the transfer file
    // back gives what was shown.
    if (const std::optional<WriteFailure> failure = write3dlFile(transferFileName, program.scene, program.readLimits)) {
        // The writer describes its failure in both languages, so each message takes its own text,
        // unlike the settings and recent-files messages, which share one.
        const std::string german = std::string("Fehler beim Schreiben von ") + transferFileName + ":\r\n" + failure->german;
        const std::string english = std::string("Error while writing ") + transferFileName + ":\r\n" + failure->english;
        notify(program, {german, english}, {"Fehler", "Error"});
    }
}

} // namespace kuvix::viewer
