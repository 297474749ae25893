// kuvix: the control panel of the suite.
#include "kuvix/start_program.h"
#include "platform/command_line/program_answers.h"
#include "platform/win/application.h"
#include "platform/win/end_signals.h"
#include "platform/win/qt_ui.h"
#include "platform/win/ui.h"
#include "shell/desktop.h"
#include "shell/user_folder.h"
#include "shell/window_host.h"

#include <iostream>
#include <memory>

namespace {

using kuvix::command_line::OptionSpec;

// No value is taken, so parseLine leaves the next argument alone: in "--user-folder a.3dl" the
// name a.3dl becomes the operand.
constexpr OptionSpec options[] = {{kuvix::userFolderOption, false}};

// German stands first in each pair, as Bilingual declares it. answer() adds line breaks after the
// description but none after the options, so the options text has to end with its own.
constexpr kuvix::command_line::ProgramTexts texts{
    "kuvix",
    {"[--user-folder] [DATEI]", "[--user-folder] [FILE]"},
    {"Dreidimensionale Draht- und Flächenobjekte bauen und betrachten, auch für Rot/Blau- und\n"
     "Rot/Grün-Brillen. DATEI (3DL, PLG) wird geladen wie mit \"Laden\"; ohne DATEI die Datei,\n"
     "die beim letzten Ende offen war. Die Einstellungen (3d_ini.dat) liegen im aktuellen Ordner.",
     "Build and view three-dimensional wire and plane objects, also for red/blue and red/green\n"
     "glasses. FILE (3DL, PLG) is loaded as the Load button loads it; without FILE, the file\n"
     "that was open at the last end. The settings (3d_ini.dat) live in the current folder."},
    {"  --user-folder   im Ordner des Benutzers arbeiten, $XDG_DATA_HOME/kuvix (beim ersten Mal\n"
     "                  mit den Demo-Objekten angelegt); so starten die Menüeinträge\n",
     "  --user-folder   work in the user's folder, $XDG_DATA_HOME/kuvix (made with the demo\n"
     "                  objects the first time); the menu entries start kuvix so\n"},
};

} // namespace

int main(int argc, char** argv)
{
    using namespace kuvix;
    const bool german = command_line::germanFromEnvironment();
    const command_line::ParsedLine line = command_line::parseLine(command_line::argumentsOf(argc, argv), options, 1);
    // Help, version and a wrong line are answered before the Application exists, so they work
    // without a display. The exit code is 0 or 2.
    if (line.outcome != command_line::Outcome::Run)
        return command_line::answer(line, texts, german, std::cout, std::cerr);

    win::Application app(argc, argv);
    if (win::displayMissing(app)) {
        std::cerr << command_line::noDisplayText(texts.name, german) << '\n';
        return 1;
    }
    // SIGTERM and SIGINT end the program as closing the panel does: the settings are written.
    win::endOnSignals(app);
    win::QtUi ui(app);
    WindowHost host(app, ui);

    const std::string executableDir = executableDirectory();
    std::optional<std::string> file;
    // Without an operand, file stays empty, and startUp then leaves the choice to the settings.
    if (!line.operands.empty())
        file = line.operands.front();
    if (line.has(userFolderOption)) {
        // A relative name counts from the folder the program was started in, so it is made
        // absolute before the user's folder is entered.
        if (file)
            file = absoluteName(*file);
        if (const std::optional<std::string> failure = enterUserFolderOf(executableDir)) {
            win::messageBox(ui, (german ? "Der Ordner des Benutzers ist nicht zu gebrauchen:\n"
                                        : "The user's folder cannot be used:\n") + *failure,
                            german ? "Fehler" : "Error");
            return 1;
        }
    }
    // The program is large (the navigation's buffers and the scene tables): it lives on the heap.
    auto suite = std::make_unique<spine::Kuvix>();
    const Desktop desktop{app, ui, host};
    // startUp already reads the desktop through this pointer, so it is set first. The desktop is a
    // local of main and stays valid because startProgram returns only after the loop and the
    // shut-down.
    suite->program.desktop = &desktop;
    return spine::startProgram(*suite, executableDir, file);
}
