/*
 * Runs the control panel from start to end: startProgram calls startUp, runMainLoop and shutDown
 * in that order on one Kuvix object, which carries the state between them. The loop takes one
 * message at a time and hands it to dispatchMessage, which sends commands on to dispatchCommand
 * and deals with close requests and dropped files itself. Quitting is only a flag,
 * loop.quitRequested, which the loop tests between messages. program.desktop has to be set before
 * startUp, as the steps reach the application and the user interface through it.
 */
#include "kuvix/start_program.h"

#include "editor/editor.h"
#include "win/application.h"
#include "win/control.h"
#include "win/folders.h"
#include "win/message_queue.h"
#include "win/start_show.h"
#include "win/ui.h"
#include "win/window.h"
#include "viewer/control_panel.h"
#include "viewer/info_dialog.h"
#include "viewer/language_names.h"
#include "viewer/page_commands.h"
#include "viewer/panel_layout.h"
#include "viewer/program_files.h"
#include "viewer/scene_files.h"
#include "viewer/text_editor.h"
#include "viewer/view_window.h"

#include <filesystem>

namespace kuvix::spine {

using viewer::Program;

namespace {

void enterViewFromPanel(Program& program)
{
    viewer::enterView(program, program.panel.window);
    viewer::panelRefresh(program);
}

// The panel's commands by control id.
void dispatchCommand(Kuvix& kuvix, int id, const win::Message& message)
{
    Program& program = kuvix.program;
    namespace control = viewer::control;
    switch (id) {
    case control::view: enterViewFromPanel(program); return;
    case control::load: viewer::loadCommand(program); return;
    case control::save: viewer::saveCommand(program); return;
    case control::help: viewer::helpCommand(program); return;
    case control::info: viewer::infoDialog(program); return;
    case control::textEditor: viewer::textEditorCommand(program); return;
    case control::editor:
        editor::runEditor(program, kuvix.editor);
        viewer::panelRefresh(program);
        return;
    case control::quit: program.loop.quitRequested = true; return;
    case control::recent: viewer::recentCommand(program); return;
    default: break;
    }
    // Ids without a case above may belong to one of the panel's pages; where pageOfControl gives 0
    // the command is ignored.
    if (viewer::pageOfControl(id) != 0)
        viewer::pageCommand(program, message);
}

} // namespace

void startUp(Kuvix& kuvix, const std::string& currentDir, const std::string& executableDir,
             const std::optional<std::string>& givenFile)
{
    Program& program = kuvix.program;
    program.paths.windowsDir = viewer::withFinalSlash(win::windowsDirectory());
    program.paths.programDir = viewer::findProgramDir(program.paths.windowsDir, currentDir, executableDir);
    // The defaults go in before the settings are read, so that option flags found there can
    // replace them.
    program.settings.optionFlags = option::defaults;
    viewer::readProgramSettings(program, givenFile);
    viewer::createPanel(program);
    viewer::panelRefresh(program);
    // The panel is the main window: it is shown as the program was started, maximised when
    // setup's start offer asked for it.
    win::showWindow(program.panel.window, win::startShowState(program.desktop->app));
    win::focusFirstControl(program.panel.window);
    program.loop.quitRequested = false;
}

void dispatchMessage(Kuvix& kuvix, const win::Message& message)
{
    Program& program = kuvix.program;
    // The second test matters when there is no panel: a message without a window would then equal
    // the null panel window and pass the first.
    if (message.window != program.panel.window || !program.panel.window)
        return;
    if (message.kind == win::MessageKind::Command) {
        dispatchCommand(kuvix, message.id, message);
        // A program just started stays in front; otherwise the panel comes back to the top.
        if (!program.loop.launchedProgram && program.panel.window)
            win::bringWindowToTop(program.panel.window);
    } else if (message.kind == win::MessageKind::Close) {
        // The window stays until shutDown destroys it, after the settings are written.
        program.loop.quitRequested = true;
    } else if (message.kind == win::MessageKind::DropFiles) {
        viewer::dropCommand(program, message.files);
        win::bringWindowToTop(program.panel.window);
    }
}

void runMainLoop(Kuvix& kuvix)
{
    Program& program = kuvix.program;
    // The loop waits for its next message rather than spinning: nothing is done while the
    // queue is empty, so the panel behaves the same and leaves the processor alone.
    while (!program.loop.quitRequested) {
        // Set anew before each message, as the command before may have changed the language.
        program.desktop->ui.setLanguage(program.settings.language());
        win::Message message;
        win::getMessage(program.desktop->app, message);
        dispatchMessage(kuvix, message);
    }
}

void shutDown(Kuvix& kuvix)
{
    Program& program = kuvix.program;
    // A scene without points skips this write, so it does not replace the transfer file on disk.
    if (program.settings.currentFileName == viewer::transferFileName && program.scene.pointCount > 0)
        viewer::writeTransferFile(program);
    viewer::writeProgramSettings(program);
    viewer::destroyPanel(program);
}

int startProgram(Kuvix& kuvix, const std::string& executableDir, const std::optional<std::string>& givenFile)
{
    std::error_code error;
    // With the error code given, current_path does not throw when the folder is gone; currentDir
    // is then empty.
    const std::string currentDir = std::filesystem::current_path(error).string();
    startUp(kuvix, currentDir, executableDir, givenFile);
    runMainLoop(kuvix);
    shutDown(kuvix);
    return 0;
}

} // namespace kuvix::spine
