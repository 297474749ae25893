/*
 * Runs the information dialog in a message loop of its own, with the panel disabled until it
 * closes. openInfoDialog builds, fills and shows the window, and infoDialog then acts on its
 * close, print and language buttons. A change of language replaces both the dialog and the panel,
 * so the loop goes on with the pointer that switchLanguage returns. The information text and its
 * printing both start from the file named in program.names.
 */
#include "viewer/info_dialog.h"

#include "platform/file/regular_file.h"

#include "core/text/text_encoding.h"
#include "win/application.h"
#include "win/control.h"
#include "win/keys.h"
#include "win/message_queue.h"
#include "win/ui.h"
#include "win/window.h"
#include "core/settings/language.h"
#include "shell/info_dialog_frame.h"
#include "viewer/control_panel.h"
#include "viewer/notice.h"
#include "viewer/program_files.h"
#include "viewer/scene_files.h"
#include "viewer/text_editor.h"

#include <array>
#include <iterator>

namespace kuvix::viewer {

namespace {

// Multi-line fields separate their lines by CR LF; the file may use either line end.
std::string withCrLf(std::string_view text)
{
    std::string result;
    // The extra part leaves room for one added CR in 32 characters; shorter lines only cost a
    // reallocation.
    result.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gets a CR: "a\nb" becomes "a\r\nb", while text that already has CR LF
        // passes unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

win::Window* createInfoDialog(Program& program)
{
    const std::string& version = program.names.versionText;
    const auto top = std::to_array<ControlSpec>({
        {100, ControlKind::BlackFrame, {"", ""}, 5, 5, 570, 155},
        {info::versionText, ControlKind::CentredText, {version, version}, 15, 10, 550, 25},
        {info::text, ControlKind::MultiLineEdit, {"", ""}, 5, 165, 570, 150},
    });
    return createInfoDialogFrame(program.desktop->app, "Kuvix!", top, program.settings.language());
}

// Fills the dialog, as the panel refresh does for its own fields.
void fillInfoDialog(Program& program, win::Window* dialog)
{
    win::setControlText(dialog, info::text, withCrLf(informationText(program)));
}

win::Window* openInfoDialog(Program& program)
{
    win::Window* dialog = createInfoDialog(program);
    fillInfoDialog(program, dialog);
    win::showWindow(dialog, win::ShowState::Normal);
    // Keeps the panel from taking input while the dialog is open; infoDialog enables it again at
    // the end.
    win::enableWindow(program.panel.window, win::Availability::Disabled);
    program.panel.dialog = dialog;
    return dialog;
}

// The switch of the language from the dialog: both open windows are built anew.
win::Window* switchLanguage(Program& program, win::Window* dialog)
{
    // Read first, because the button is gone once the dialog is destroyed. English needs no query
    // of its own: it is the cleared option bit.
    const bool german = win::isChecked(dialog, info::german);
    if (german)
        program.settings.optionFlags |= option::german;
    else
        program.settings.optionFlags &= ~option::german;
    // The new choice must be stored before the settings are read back below, or the reading would
    // restore the old language.
    writeProgramSettings(program);
    win::destroyWindow(dialog);
    destroyPanel(program);
    readProgramSettings(program);
    // Comes after the reading, since createPanel takes its texts from the language in the
    // settings. The panel starts hidden and empty, so it is refreshed before it is shown.
    createPanel(program);
    panelRefresh(program);
    win::showWindow(program.panel.window, win::ShowState::Normal);
    win::focusFirstControl(program.panel.window);
    return openInfoDialog(program);
}

} // namespace

std::string informationText(const Program& program)
{
    const std::optional<std::string> path = findProgramFile(program.paths, program.names.infoFileName);
    if (path) {
        // The information file is shown in a text box: its first megabyte is more than
        // anyone reads there, and a FIFO or device in its place is not waited for.
        const FileBytes file = readFileStart(*path, std::size_t(1) << 20);
        // A file that is found but cannot be read falls through to the same notice as a missing
        // one.
        if (file.done())
            return displayText(file.bytes);
    }
    return std::string(
        Bilingual{"Keine zusätzlichen Informationen verfügbar.", "No additional information available."}.in(
            program.settings.language()));
}

void printInfoText(Program& program)
{
    const std::optional<std::string> path = findProgramFile(program.paths, program.names.infoFileName);
    if (!path) {
        notify(program, {"Kein Infotext verfügbar.", "No infotext available."}, {"Information", "Info"});
        return;
    }
    const Language language = program.settings.language();
    const Bilingual question{"Der Infotext wird an Ihren Texteditor übergeben. Wählen Sie hier im Menü 'Datei' den "
                             "Eintrag 'Print' zum Ausdrucken.",
                             "The information text will be passed to notepad. Select 'File' / 'Print' to print the "
                             "document."};
    if (program.desktop->ui.messageBox(question.in(language), "Print", Buttons::OkCancel) != Answer::Ok)
        return;
    // The editor gets the path of the file itself, not the shortened text shown in the dialog.
    launchTextEditor(program, TextEditor::Notepad, *path);
}

void infoDialog(Program& program)
{
    win::Application& app = program.desktop->app;
    win::Window* dialog = openInfoDialog(program);
    for (;;) {
        win::Message message;
        win::getMessage(app, message);
        // Messages for other windows are dropped here. After a change of language this compares
        // with the new dialog, so late messages of the old one are dropped too.
        if (message.window != dialog)
            continue;
        if (message.kind == win::MessageKind::Close || win::isEscape(message))
            break; // as its close button
        if (message.kind != win::MessageKind::Command)
            continue;
        if (message.id == info::close)
            break;
        if (message.id == info::print)
            printInfoText(program);
        else if (message.id == info::english || message.id == info::german)
            dialog = switchLanguage(program, dialog);
    }
    program.panel.dialog = nullptr;
    // The panel is enabled before the dialog goes, because Windows would otherwise have no enabled
    // panel to activate and could bring another program to the front. The pointer is read afresh,
    // as a change of language replaces the panel.
    win::enableWindow(program.panel.window, win::Availability::Enabled);
    win::destroyWindow(dialog);
}

} // namespace kuvix::viewer
