#include "player/info_dialog.h"

#include "core/messages/messages.h"
#include "core/text/settings_io.h"
#include "win/application.h"
#include "win/control.h"
#include "win/file_lookup.h"
#include "win/message_queue.h"
#include "win/program_launch.h"
#include "win/ui.h"
#include "win/window.h"
#include "player/info_text.h"
#include "shell/info_dialog_frame.h"
#include "player/prepare_file.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace kuvix::player {

namespace {

constexpr Bilingual dialogTitle{"Kuvplay! - Runtime-Player für 3DL-Dateien", "Kuvplay! - Runtime-Player for 3DL-Files"};
constexpr Bilingual versionLine{"Version 2.0d, Runtime-Player für Kuvix!-Objekte",
                                "Version 2.0e, runtime player for Kuvix! objects"};

win::Window* openDialog(const Stage& stage, win::Application& app)
{
    const Language language = stage.settings.language();
    constexpr auto top = std::to_array<ControlSpec>({
        {100, ControlKind::BlackFrame, {"", ""}, 5, 5, 570, 30},
        {playerInfo::versionText, ControlKind::CentredText, versionLine, 15, 11, 550, 20},
        {playerInfo::text, ControlKind::ReadOnlyText, {"", ""}, 5, 42, 570, 273},
    });
    win::Window* dialog = createInfoDialogFrame(app, std::string(dialogTitle.in(language)), top, language);
    win::setControlText(dialog, playerInfo::text, playerInfoText(language));
    win::showWindow(dialog, win::ShowState::Normal);
    return dialog;
}

void notify(const Desktop& desktop, Language language, Notice notice)
{
    showNotice(desktop.host, language, notice);
}

// The chosen language goes into the settings file with everything else in force now,
// the view on show included.
void switchLanguage(Stage& stage, const Desktop& desktop, Language language)
{
    if (language == Language::German)
        stage.settings.optionFlags |= option::german;
    else
        stage.settings.optionFlags &= ~option::german;
    desktop.ui.setLanguage(language);
    if (const auto failure = writeSettings(win::resolveName(settingsFileName), stage.settings, stage.view, stage.scene))
        notify(desktop, language,
               {"Die Einstellungen konnten nicht gespeichert werden: " + *failure, "Fehler",
                "The settings could not be saved: " + *failure, "Error"});
}

// A file of the player's own for the editor: the current folder holds kuvix's transfer
// file "noname.txt", which must not be overwritten or deleted.
std::optional<std::string> writePrintFile(const std::string& text)
{
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/kuvplay-info-XXXXXX.txt";
    const int descriptor = ::mkstemps(name.data(), 4);
    if (descriptor < 0)
        return std::nullopt;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t part = ::write(descriptor, text.data() + written, text.size() - written);
        if (part <= 0)
            break;
        written += std::size_t(part);
    }
    ::close(descriptor);
    if (written != text.size()) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
        return std::nullopt;
    }
    return name;
}

} // namespace

void printInfoText(Player& player, const Desktop& desktop, const std::string& text)
{
    const Language language = player.stage.settings.language();
    if (text.empty()) {
        notify(desktop, language, {"Kein Infotext verfügbar.", "Information", "No infotext available.", "Info"});
        return;
    }
    const Bilingual question{"Der Infotext wird an Ihren Texteditor übergeben. Wählen Sie hier im Menü 'Datei' den "
                             "Eintrag 'Print' zum Ausdrucken.",
                             "The information text will be passed to notepad. Select 'File' / 'Print' to print the "
                             "document."};
    if (desktop.host.messageBox(question.in(language), "Print", Buttons::OkCancel) != Answer::Ok)
        return;
    const std::optional<std::string> file = writePrintFile(text);
    if (!file) {
        notify(desktop, language,
               {"Der Infotext konnte nicht in eine temporäre Datei geschrieben werden.", "Fehler",
                "The information text could not be written to a temporary file.", "Error"});
        return;
    }
    player.printFiles.push_back(*file);
    const int result = win::launchProgram("notepad.exe", *file, win::ShowCommand::ShowNormal);
    if (result >= 32)
        return;
    const std::string code = std::to_string(result);
    // The message names the program that was tried, not the old desktop's name for it.
    const std::string name = win::programTried("notepad.exe");
    notify(desktop, language,
           {"Editor '" + name + "' konnte nicht gestartet werden. Drucken Sie den Text mit einem Texteditor. "
            "WinExec Error = " + code,
            "Fehler", "Could not start '" + name + "'. Please print text in any texteditor. WinExec Error = " + code,
            "Error"});
}

void showInfoDialog(Player& player, const Desktop& desktop)
{
    Stage& stage = player.stage;
    closeShowWindow(stage);
    win::Window* dialog = openDialog(stage, desktop.app);
    player.infoDialog = dialog;
    for (;;) {
        win::Message message;
        win::getMessage(desktop.app, message);
        if (message.window != dialog)
            continue;
        if (message.kind == win::MessageKind::Close)
            break;
        if (message.kind != win::MessageKind::Command)
            continue;
        if (message.id == playerInfo::close)
            break;
        if (message.id == playerInfo::print) {
            printInfoText(player, desktop, playerInfoText(stage.settings.language()));
        } else if (message.id == playerInfo::english || message.id == playerInfo::german) {
            switchLanguage(stage, desktop, message.id == playerInfo::german ? Language::German : Language::English);
            win::destroyWindow(dialog);
            dialog = openDialog(stage, desktop.app);
            player.infoDialog = dialog;
        }
    }
    win::destroyWindow(dialog);
    player.infoDialog = nullptr;
    resetView(stage, [&] { return openPlayerWindow(stage, desktop.app); });
}

} // namespace kuvix::player
