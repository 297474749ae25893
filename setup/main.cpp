// setup: installs the suite from the folder it is started in into a folder of the user's
// choice; "--uninstall=english" or "--uninstall=german" (the group's entry) removes it again.
#include "platform/win/application.h"
#include "platform/win/qt_ui.h"
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"
#include "setup/setup_steps.h"

#include <string_view>

int main(int argc, char** argv)
{
    kuvix::win::Application app(argc, argv);
    kuvix::win::QtUi ui(app);
    kuvix::setup::SetupDesktop desktop{app, ui};
    kuvix::setup::SetupState state;
    const std::string_view argument = argc > 1 ? std::string_view(argv[1]) : std::string_view();
    if (argument.starts_with("--uninstall")) {
        state.setupLanguage = argument == "--uninstall=german" ? kuvix::setup::SetupLanguage::German
                                                               : kuvix::setup::SetupLanguage::English;
        ui.setLanguage(state.setupLanguage == kuvix::setup::SetupLanguage::German ? kuvix::Language::German
                                                                                  : kuvix::Language::English);
        kuvix::setup::uninstallSuite(desktop, state);
        return 0;
    }
    kuvix::setup::runSetup(desktop, state);
    return 0;
}
