/*
 * Runs the information dialog as a message loop of its own in the middle of a show: the player
 * window is closed, messages are taken until the dialog ends, and the view is reset with a new
 * player window. The dialog's texts are fixed when it is built, so a change of language stores the
 * choice and builds the dialog anew. Printing goes through a temporary file whose name is kept in
 * the player, since the editor may still read it after the launch has returned.
 */
#include "player/info_dialog.h"

#include "core/messages.h"
#include "core/settings_io.h"
#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/file_lookup.h"
#include "platform/win/message_queue.h"
#include "platform/win/program_launch.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "player/info_text.h"
#include "player/prepare_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kuvix::player {

namespace {

constexpr int dialogWidth = 589;
constexpr int dialogHeight = 425;

constexpr Bilingual dialogTitle{"Kuvplay! - Runtime-Player für 3DL-Dateien", "Kuvplay! - Runtime-Player for 3DL-Files"};
constexpr Bilingual versionLine{"Version 2.0d, Runtime-Player für Kuvix!-Objekte",
                                "Version 2.0e, runtime player for Kuvix! objects"};

// Builds the dialog hidden and shows it once the text and the radio buttons are set, so it does
// not appear half filled. The language comes from the stage's settings, so a new choice must be
// stored there before the call.
win::Window* openDialog(const Stage& stage, win::Application& app)
{
    const Language language = stage.settings.language();
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = std::string(dialogTitle.in(language));
    // Centred: on a screen of 1920 by 1080 the corner lies at (1920 - 589) / 2 = 665 and (1080 -
    // 425) / 2 = 327.
    spec.rect = {(screen.width - dialogWidth) / 2, (screen.height - dialogHeight) / 2, dialogWidth, dialogHeight};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::DialogFrame;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::Dialog;
    spec.show = win::ShowState::Hidden;
    win::Window* dialog = win::createWindow(app, spec);

    using K = win::ControlKind;
    using S = win::ControlStyle;
    win::createControl(dialog, K::BlackFrame, 100, "", {5, 5, 570, 30});
    win::createControl(dialog, K::StaticText, playerInfo::versionText, versionLine.in(language), {15, 11, 550, 20},
                       S::AlignCentre);
    win::createControl(dialog, K::MultiLineEdit, playerInfo::text, "", {5, 42, 570, 273}, S::ReadOnly);
    win::createControl(dialog, K::StaticText, 112, Bilingual{"Sprache:", "Language:"}.in(language),
                       {72, 326, 150, 20});
    win::createControl(dialog, K::RadioButton, playerInfo::english, "English", {232, 325, 75, 20}, S::GroupStart);
    win::createControl(dialog, K::RadioButton, playerInfo::german, "Deutsch", {392, 325, 75, 20});
    win::createControl(dialog, K::BlackFrame, 115, "", {5, 320, 570, 30});
    win::createControl(dialog, K::PushButton, playerInfo::print, Bilingual{"&Drucken", "&Print"}.in(language),
                       {72, 360, 125, 30});
    win::createControl(dialog, K::PushButton, playerInfo::close, Bilingual{"&Schließen", "&Exit"}.in(language),
                       {392, 360, 125, 30}, win::ControlStyle::DefaultButton);

    win::setControlText(dialog, playerInfo::text, playerInfoText(language));
    const bool german = language == Language::German;
    win::setCheck(dialog, playerInfo::german, german ? win::Check::Checked : win::Check::Unchecked);
    win::setCheck(dialog, playerInfo::english, german ? win::Check::Unchecked : win::Check::Checked);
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
    // Just the language bit changes; the other options stay as they are for the file written
    // below.
    if (language == Language::German)
        stage.settings.optionFlags |= option::german;
    else
        stage.settings.optionFlags &= ~option::german;
    desktop.ui.setLanguage(language);
    // loadAndPrepare reads this file again for each file it prepares, so a choice held in memory
    // alone could be lost at the next one. A returned value is the reason of a failure; it is told
    // in the language just chosen, and the dialog goes on.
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
    // mkstemps creates and opens the file in one step and writes the characters it picked over the
    // six X's in name; 4 is the length of the ending ".txt", which stays.
    const int descriptor = ::mkstemps(name.data(), 4);
    if (descriptor < 0)
        return std::nullopt;
    std::size_t written = 0;
    // write may take less than it is offered: of 2000 bytes a first call may store 1500, and the
    // next then starts at offset 1500 with 500 left. A result of 0 or below leaves written short
    // of the size.
    while (written < text.size()) {
        const ssize_t part = ::write(descriptor, text.data() + written, text.size() - written);
        if (part <= 0)
            break;
        written += std::size_t(part);
    }
    ::close(descriptor);
    // A text cut short is not handed on: the caller gets the same nullopt as when no file could be
    // made.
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
    // Noted before the launch, so the file is removed at the end even if the editor does not
    // start.
    player.printFiles.push_back(*file);
    const int result = win::launchProgram("notepad.exe", *file, win::ShowCommand::ShowNormal);
    // As with WinExec, results below 32 are error codes.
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
    // From here until the resetView at the end stage.window is null; the dialog is not the stage's
    // window.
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
            // The choice goes into the settings before the dialog is rebuilt, since openDialog
            // reads it from there. The variable dialog must then follow to the new window, or the
            // loop would drop its messages.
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
