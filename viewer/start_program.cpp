/*
 * Carries the program from start to end: startUp finds the folders, reads the settings and shows
 * the panel, runMainLoop hands messages to dispatchMessage, and shutDown stores what should last.
 * Commands of the panel's frame are handled here, those of the pages go on to pageCommand. Ending
 * is a request: handlers set loop.quitRequested, and the loop leaves once the current message is
 * done.
 */
#include "viewer/start_program.h"

#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/folders.h"
#include "platform/win/message_queue.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "viewer/control_panel.h"
#include "viewer/info_dialog.h"
#include "viewer/language_names.h"
#include "viewer/page_commands.h"
#include "viewer/panel_layout.h"
#include "viewer/program_files.h"
#include "viewer/text_editor.h"
#include "viewer/view_window.h"

#include <filesystem>

namespace kuvix::viewer {

namespace {

win::Language windowLanguage(const Program& program)
{
    return program.settings.language() == Language::German ? win::Language::German : win::Language::English;
}

// The view works on the same Program whose values the panel shows, so the panel is refreshed on
// return.
void enterViewFromPanel(Program& program)
{
    const Desktop& desktop = *program.desktop;
    enterView(program, desktop, program.panel.window);
    panelRefresh(program);
}

void dispatchCommand(Program& program, int id, const win::Message& message)
{
    switch (id) {
    case control::view: enterViewFromPanel(program); return;
    case control::load: loadCommand(program); return;
    case control::save: saveCommand(program); return;
    case control::help: helpCommand(program); return;
    case control::info: infoDialog(program); return;
    case control::textEditor: textEditorCommand(program); return;
    case control::quit: program.loop.quitRequested = true; return;
    default: break;
    }
    // The ids of page controls lie apart from those in the switch; 233, for instance, belongs to
    // the "View" page. The whole message is passed on, not just the id.
    if (pageOfControl(id) != 0)
        pageCommand(program, message);
}

} // namespace

// Each step builds on those before it. The Windows folder is needed to look for the installation
// marker, the default options are set before the settings are read so that they do not overwrite
// them, and the scene is loaded before the panel first shows its figures.
void startUp(Program& program, const std::string& currentDir, const std::string& executableDir)
{
    program.paths.windowsDir = withFinalSlash(win::windowsDirectory());
    program.paths.programDir = findProgramDir(program.paths.windowsDir, currentDir, executableDir);
    program.settings.optionFlags = option::defaults;
    readProgramSettings(program);
    createPanel(program);
    panelRefresh(program);
    win::showWindow(program.panel.window, win::ShowState::Normal);
    win::focusFirstControl(program.panel.window);
    program.loop.quitRequested = false;
}

void dispatchMessage(Program& program, const win::Message& message)
{
    // The second test matters when no panel exists: a message without a window would then equal
    // the null panel pointer and pass the first.
    if (message.window != program.panel.window || !program.panel.window)
        return;
    if (message.kind == win::MessageKind::Command) {
        dispatchCommand(program, message.id, message);
        // A program just started stays in front; otherwise the panel comes back to the top.
        if (!program.loop.launchedProgram && program.panel.window)
            win::bringWindowToTop(program.panel.window);
    } else if (message.kind == win::MessageKind::Close) {
        program.loop.quitRequested = true;
    }
}

void runMainLoop(Program& program)
{
    // The loop waits for its next message rather than spinning: nothing is done while the
    // queue is empty, so the panel behaves the same and leaves the processor alone.
    while (!program.loop.quitRequested) {
        // Set anew on each turn, so a language changed by one command holds from the next message
        // on.
        program.desktop->ui.setLanguage(windowLanguage(program));
        win::Message message;
        win::getMessage(program.desktop->app, message);
        dispatchMessage(program, message);
    }
}

void shutDown(Program& program)
{
    // A scene without points is not written, so it does not replace the transfer file's content.
    if (program.settings.currentFileName == transferFileName && program.scene.pointCount > 0)
        writeTransferFile(program);
    writeProgramSettings(program);
    destroyPanel(program);
}

int startProgram(Program& program, const std::string& executableDir)
{
    std::error_code error;
    // If the current folder cannot be determined, the error_code overload gives an empty path
    // instead of throwing, and start-up goes on.
    const std::string currentDir = std::filesystem::current_path(error).string();
    startUp(program, currentDir, executableDir);
    runMainLoop(program);
    shutDown(program);
    return 0;
}

} // namespace kuvix::viewer
