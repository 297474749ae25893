// kuvplay: the unattended player of 3DL files.
#include "platform/command_line/program_answers.h"
#include "win/application.h"
#include "win/end_signals.h"
#include "win/qt_ui.h"
#include "win/ui.h"
#include "shell/show_operands.h"
#include "shell/user_folder.h"
#include "shell/window_host.h"
#include "player/player_program.h"

#include <iostream>
#include <limits>
#include <memory>

namespace {

using kuvix::command_line::OptionSpec;

constexpr OptionSpec options[] = {{kuvix::userFolderOption, false}};

// In each pair of texts the German one comes first, the English one second.
constexpr kuvix::command_line::ProgramTexts texts{
    "kuvplay",
    {"[--user-folder] [ORDNER | DATEI...]", "[--user-folder] [FOLDER | FILE...]"},
    {"Spielt DEMO.3DL des aktuellen Ordners (oder ORDNERs) ohne Ende, sonst jede 3DL-Datei dort\n"
     "etwa 30 Sekunden lang: mit zwei oder mehr gespeicherten Ansichten als Film, sonst taumelnd.\n"
     "Gegebene DATEIen werden statt dessen gespielt, eine einzelne ohne Ende. Ein Klick auf das\n"
     "Bild öffnet die Information; die Einstellungen (3d_ini.dat) liegen im aktuellen Ordner.",
     "Plays DEMO.3DL of the current folder (or of FOLDER) for ever, else every 3DL file there for\n"
     "about 30 seconds: with two or more saved views as a film, else tumbling. FILEs given are\n"
     "played instead, a single one for ever. A click on the picture opens the information; the\n"
     "settings (3d_ini.dat) live in the current folder."},
    {"  --user-folder   im Ordner des Benutzers arbeiten, $XDG_DATA_HOME/kuvix (beim ersten Mal\n"
     "                  mit den Demo-Objekten angelegt); so starten die Menüeinträge\n",
     "  --user-folder   work in the user's folder, $XDG_DATA_HOME/kuvix (made with the demo\n"
     "                  objects the first time); the menu entries start kuvplay so\n"},
};

} // namespace

int main(int argc, char** argv)
{
    using namespace kuvix;
    // Taken from the environment, since the settings with their language are read later, in
    // runPlayer.
    const bool german = command_line::germanFromEnvironment();
    // The parser is given no practical bound on the operands; runPlayer keeps the first 100 files.
    command_line::ParsedLine line = command_line::parseLine(command_line::argumentsOf(argc, argv), options,
                                                            std::numeric_limits<std::size_t>::max());
    ShowOperands show = showOperands(line.operands);
    if (show.wrong)
        command_line::refuseOperand(line, show.wrongOperand);
    // Answered before the Application is made, so a call that does not run the show needs no
    // display.
    if (line.outcome != command_line::Outcome::Run)
        return command_line::answer(line, texts, german, std::cout, std::cerr);

    win::Application app(argc, argv);
    if (win::displayMissing(app)) {
        std::cerr << command_line::noDisplayText(texts.name, german) << '\n';
        return 1;
    }
    // SIGTERM and SIGINT end the show as closing its window does: the print files go.
    win::endOnSignals(app);
    // The ui is built on app and the host on both, and locals are destroyed in reverse order, so
    // these three must stay in this order and ahead of the player.
    win::QtUi ui(app);
    WindowHost host(app, ui);
    // Names must be made absolute before the user's folder is entered: a relative "cube.3DL" would
    // afterwards be looked for there. An empty folder stays empty and then means the folder
    // entered.
    if (line.has(userFolderOption)) {
        // The folder is a plain prefix of the names: "/models" without its final slash would give
        // "/modelsDEMO.3DL".
        if (!show.folder.empty())
            show.folder = withFinalSlash(absoluteName(show.folder));
        for (std::string& file : show.files)
            file = absoluteName(file);
        // A failure ends the program here, before any settings or objects are looked for in the
        // wrong folder.
        if (const std::optional<std::string> failure = enterUserFolderOf(executableDirectory())) {
            win::messageBox(ui, (german ? "Der Ordner des Benutzers ist nicht zu gebrauchen:\n"
                                        : "The user's folder cannot be used:\n") + *failure,
                            german ? "Fehler" : "Error");
            return 1;
        }
    }
    const Desktop desktop{app, ui, host};
    // The scene tables and the drawing scratch are large: the player lives on the heap.
    auto player = std::make_unique<player::Player>();
    // With both left empty, runPlayer plays what the current folder holds.
    player->folder = show.folder;
    player->givenFiles = show.files;
    return player::runPlayer(*player, desktop);
}
