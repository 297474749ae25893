// setup: installs the suite from the folder it is started in into a folder of the user's
// choice; "--uninstall=english" or "--uninstall=german" (the group's entry) removes it again.
#include "platform/command_line/program_answers.h"
#include "platform/win/application.h"
#include "platform/win/qt_ui.h"
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"
#include "setup/setup_steps.h"

#include <iostream>

namespace {

using kuvix::command_line::OptionSpec;

// "--uninstall" without a language is accepted as well and is treated as English below.
constexpr OptionSpec options[] = {{"--uninstall", false}, {"--uninstall=english", false}, {"--uninstall=german", false}};

// Each pair of texts holds the German one first and the English one second.
constexpr kuvix::command_line::ProgramTexts texts{
    "setup",
    {"[--uninstall=english | --uninstall=german]", "[--uninstall=english | --uninstall=german]"},
    {"Installiert Kuvix! 2.0 aus dem Ordner, in dem es gestartet wird (dem von \"make dist\"),\n"
     "in einen Ordner nach Wahl (vorgeschlagen ~/3d_2.0), schreibt die Installationsmarke\n"
     "Kuvix!20.inf in den Windows-Ordner ($KUVIX_WINDOWS_DIR, sonst ~/.config/kuvix) und legt die\n"
     "Menügruppe \"Kuvix! 2.0\" an. Braucht keine Root-Rechte.",
     "Installs Kuvix! 2.0 from the folder it is started in (the one \"make dist\" fills) into a\n"
     "folder of your choice (proposed: ~/3d_2.0), writes the installation marker Kuvix!20.inf\n"
     "into the Windows folder ($KUVIX_WINDOWS_DIR, else ~/.config/kuvix) and adds the menu group\n"
     "\"Kuvix! 2.0\". It needs no root."},
    {"  --uninstall=german, --uninstall=english\n"
     "                  entfernt, was die Installation angelegt hat, mit Texten in der Sprache\n",
     "  --uninstall=english, --uninstall=german\n"
     "                  removes what the installation made, with texts in that language\n"},
};

} // namespace

int main(int argc, char** argv)
{
    using namespace kuvix;
    // This choice serves only the answers on the command line and the missing display; the
    // language of the uninstall comes from its option.
    const bool german = command_line::germanFromEnvironment();
    const command_line::ParsedLine line = command_line::parseLine(command_line::argumentsOf(argc, argv), options, 0);
    // Anything but a normal run is answered before the application object exists, so these answers
    // need no display.
    if (line.outcome != command_line::Outcome::Run)
        return command_line::answer(line, texts, german, std::cout, std::cerr);

    win::Application app(argc, argv);
    if (win::displayMissing(app)) {
        std::cerr << command_line::noDisplayText(texts.name, german) << '\n';
        return 1;
    }
    win::QtUi ui(app);
    setup::SetupDesktop desktop{app, ui};
    setup::SetupState state;
    // Every option in the table asks for the uninstall, so the presence of one is enough here. A
    // new option of another kind would need its own test before this one.
    if (!line.options.empty()) {
        // German is looked for first, so it wins if both languages are present.
        state.setupLanguage = line.has("--uninstall=german") ? setup::SetupLanguage::German : setup::SetupLanguage::English;
        // The user interface has a language type of its own, which is set before the uninstall can
        // show a box.
        ui.setLanguage(state.setupLanguage == setup::SetupLanguage::German ? Language::German : Language::English);
        setup::uninstallSuite(desktop, state);
        // The exit code does not tell how the uninstall went.
        return 0;
    }
    // runSetup sets the first step itself and returns after its closing box, also when the user
    // has aborted, so 0 covers both endings.
    setup::runSetup(desktop, state);
    return 0;
}
