// kuvsaver: the screen saver. "/c" configures the folder of the show; "--root" or
// "--window-id N" draw the show into xscreensaver's window; anything else shows it in a
// window of its own. A folder or files on the command line are shown instead of the
// configured folder's.
#include "core/messages/unattended_host.h"
#include "platform/command_line/program_answers.h"
#include "win/application.h"
#include "win/end_signals.h"
#include "win/clock.h"
#include "win/qt_ui.h"
#include "win/ui.h"
#include "shell/show_operands.h"
#include "shell/user_folder.h"
#include "shell/window_host.h"
#include "saver/saver_command_line.h"
#include "saver/saver_program.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

namespace {

// Each pair of texts gives the German first and the English second. The options named here are
// recognised by parseSaverCommand, so a change there needs both languages changed here.
constexpr kuvix::command_line::ProgramTexts texts{
    "kuvsaver",
    {"[/c | -c | /s | -s | --root | --window-id N] [--user-folder] [--folder ORDNER | ORDNER | DATEI...]",
     "[/c | -c | /s | -s | --root | --window-id N] [--user-folder] [--folder FOLDER | FOLDER | FILE...]"},
    {"Bildschirmschoner: zeigt zufällig gewählte 3DL-Dateien seines Ordners (DEMOSTRING im\n"
     "Abschnitt [Kuvix!-Show] von win.ini, oder ORDNER), je 30 Sekunden, bis die Maus bewegt\n"
     "wird; DEMO.3DL dort wird allein gezeigt. Gegebene DATEIen werden statt dessen gezeigt.",
     "Screen saver: shows randomly chosen 3DL files of its folder (DEMOSTRING in the section\n"
     "[Kuvix!-Show] of win.ini, or FOLDER), 30 seconds each, until the mouse moves; DEMO.3DL\n"
     "there is shown alone. FILEs given are shown instead."},
    {"  /c, -c          nach dem Ordner der Schau fragen\n"
     "  /s, -s          die Schau in einem eigenen Fenster (auch ohne Option)\n"
     "  --root          die Schau in xscreensavers Fenster ($XSCREENSAVER_WINDOW) oder im Hauptfenster\n"
     "  --window-id N   die Schau im Fenster N (dezimal oder 0x hex)\n"
     "  --folder ORDNER der Ordner der Schau statt des eingestellten\n"
     "  --user-folder   im Ordner des Benutzers arbeiten, $XDG_DATA_HOME/kuvix (beim ersten Mal\n"
     "                  mit den Demo-Objekten angelegt); so startet ihn xscreensaver\n",
     "  /c, -c          ask for the folder of the show\n"
     "  /s, -s          the show in a window of its own (also without an option)\n"
     "  --root          the show in xscreensaver's window ($XSCREENSAVER_WINDOW) or the root window\n"
     "  --window-id N   the show in window N (decimal or 0x hex)\n"
     "  --folder FOLDER the folder of the show instead of the configured one\n"
     "  --user-folder   work in the user's folder, $XDG_DATA_HOME/kuvix (made with the demo\n"
     "                  objects the first time); xscreensaver starts kuvsaver so\n"},
};

} // namespace

// Settles everything the command line alone can answer before the Application exists, then
// prepares the desktop services, the folder and the SaverState, and finally configures or runs the
// saver. A failure on the way is written to the error stream and gives exit status 1.
int main(int argc, char** argv)
{
    using namespace kuvix;
    // Console texts follow the environment, because no settings exist yet at this point.
    const bool german = command_line::germanFromEnvironment();
    const saver::SaverCommand command = saver::parseSaverCommand(saver::commandArguments(argc, argv));
    command_line::ParsedLine answerLine;
    // An invalid window id brings its own finished message and ends here. Help, Version and Wrong
    // are passed on through answerLine, while the remaining actions leave its outcome untouched.
    switch (command.action) {
    case saver::SaverAction::Invalid: std::cerr << command.error << '\n'; return 1;
    case saver::SaverAction::Help: answerLine.outcome = command_line::Outcome::Help; break;
    case saver::SaverAction::Version: answerLine.outcome = command_line::Outcome::Version; break;
    case saver::SaverAction::Wrong:
        answerLine.outcome = command_line::Outcome::Wrong;
        answerLine.wrongArgument = command.error;
        break;
    default: break;
    }
    ShowOperands show = showOperands(command.operands);
    if (!command.folder.empty()) {
        // --folder excludes operands: "--folder a b" is refused with b named as the wrong one.
        if (!command.operands.empty()) {
            show.wrong = true;
            show.wrongOperand = command.operands.front();
        }
        show.folder = withFinalSlash(command.folder);
    }
    // Must come before the outcome test below, which is what stops the program on a refused
    // operand.
    if (show.wrong)
        command_line::refuseOperand(answerLine, show.wrongOperand);
    if (answerLine.outcome != command_line::Outcome::Run)
        return command_line::answer(answerLine, texts, german, std::cout, std::cerr);

    // Created after the answers above, so that help and version do not depend on a display.
    win::Application app(argc, argv);
    if (win::displayMissing(app)) {
        std::cerr << command_line::noDisplayText(texts.name, german) << '\n';
        return 1;
    }
    // SIGTERM and SIGINT end the saver as closing its window does.
    win::endOnSignals(app);
    win::QtUi ui(app);
    WindowHost windowHost(app, ui);
    // Under xscreensaver nothing may open over the show: no boxes, no progress window.
    UnattendedHost silentHost;
    const bool foreign = command.action == saver::SaverAction::ShowInForeignWindow;
    // Desktop holds references, so app, ui and both hosts are declared before it and outlive it.
    // The cast gives both arms of the choice the type Host.
    const Desktop desktop{app, ui, foreign ? static_cast<Host&>(silentHost) : windowHost};

    // Relative names are resolved while the starting folder is still current: started in /tmp,
    // "a.3dl" becomes "/tmp/a.3dl". After entering the user's folder the same name would mean a
    // file there.
    if (command.userFolder) {
        // An empty folder means that none was given and must stay empty, or the configured one
        // would not be read below.
        if (!show.folder.empty())
            show.folder = withFinalSlash(absoluteName(show.folder));
        for (std::string& file : show.files)
            file = absoluteName(file);
        // A returned value is the text of the failure; an empty optional means the folder was
        // entered.
        if (const std::optional<std::string> failure = enterUserFolderOf(executableDirectory())) {
            std::cerr << "kuvsaver: " << *failure << '\n';
            if (!foreign)
                win::messageBox(ui, (german ? "Der Ordner des Benutzers ist nicht zu gebrauchen:\n"
                                            : "The user's folder cannot be used:\n") + *failure,
                                german ? "Fehler" : "Error");
            return 1;
        }
    }

    auto saver = std::make_unique<saver::SaverState>();
    // A folder from the command line wins; otherwise the configured one is read.
    saver->showFolder = !show.folder.empty() ? show.folder : saver::readShowFolder(executableDirectory());
    saver->givenFiles = show.files;
    saver->stage.settings.optionFlags = player::startOptionFlags;
    // Seeding from the clock lets separate starts choose the files in a different order.
    saver->random.seed(win::millisecondClock());
    if (foreign) {
        // The environment variable may be unset; foreignWindowFor accepts the null pointer. Its
        // result is empty when neither the option nor the variable gives an id and there is no
        // root window.
        const auto window = saver::foreignWindowFor(command, std::getenv("XSCREENSAVER_WINDOW"), win::rootWindowId(app));
        if (!window) {
            std::cerr << "kuvsaver: no X11 display to draw into (xscreensaver mode needs X11)\n";
            return 1;
        }
        // Both fields must be set before runSaver, since the action itself is not handed on to it.
        saver->where = saver::SaverWindow::Foreign;
        saver->foreignWindow = *window;
    }
    // The dialogs follow the settings rather than the environment, so optionFlags has to be set
    // first.
    desktop.ui.setLanguage(saver->stage.settings.language());
    try {
        // Both kinds of show take the second branch and differ by the window fields set above.
        if (command.action == saver::SaverAction::Configure)
            saver::configureSaver(*saver, desktop);
        else
            saver::runSaver(*saver, desktop);
    } catch (const std::exception& failure) {
        // Exceptions derived from std::exception end here with a message instead of terminating
        // the program.
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
