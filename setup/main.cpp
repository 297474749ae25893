// setup: installs the suite from the folder it is started in into a folder of the user's choice.
#include "platform/win/application.h"
#include "platform/win/qt_ui.h"
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"
#include "setup/setup_steps.h"

int main(int argc, char** argv)
{
    kuvix::win::Application app(argc, argv);
    kuvix::win::QtUi ui(app);
    kuvix::setup::SetupDesktop desktop{app, ui};
    kuvix::setup::SetupState state;
    kuvix::setup::runSetup(desktop, state);
    return 0;
}
