#include "setup/setup_steps.h"

#include "platform/win/file_lookup.h"
#include "platform/win/message_queue.h"
#include "platform/win/program_launch.h"
#include "setup/setup_files.h"
#include "setup/setup_messages.h"
#include "setup/setup_window.h"

namespace kuvix::setup {

namespace {

void runStep(const SetupDesktop& desktop, SetupState& state)
{
    switch (state.step) {
    case 1: selectLanguage(desktop, state); break;
    case 2: choosePath(desktop, state); break;
    case 3: installSuite(desktop, state); break;
    case 4: offerStart(desktop, state); break;
    default: state.endRequested = true; break;
    }
}

} // namespace

void showReadMe(const SetupDesktop& desktop, const SetupState& state)
{
    const std::string readMe = currentFolder() + "/setup.txt";
    if (!isExistingFile(readMe)) {
        return;
    }
    // The editor gets the file by its whole name, as it is spelt on the disk.
    const int result = win::launchProgram("notepad.exe", win::resolveName(readMe), win::ShowCommand::ShowMaximised);
    if (result < 32) {
        reportLaunchFailure(desktop, state, "setup.txt", result);
    }
}

void runSetup(SetupDesktop& desktop, SetupState& state)
{
    openSetupWindow(desktop, state);
    state.step = 1;
    state.endRequested = false;
    for (;;) {
        win::Message message;
        if (win::peekMessage(desktop.app, message)) {
            processMessage(desktop, state, message);
        }
        runStep(desktop, state);
        if (state.step < 5 && state.endRequested) {
            if (askAbort(desktop, state) == Answer::Yes) {
                break;
            }
            state.endRequested = false;
            --state.step;
        }
        if (state.step == 5 && state.endRequested) {
            showReadMe(desktop, state);
            break;
        }
    }
    // German also when no language was chosen. The programs started just before (the suite,
    // the read-me's editor) open their windows after this box has appeared: it stays in
    // front of them, so that it is seen and answered.
    desktop.ui.messageBoxInFront(state.setupLanguage == SetupLanguage::English ? "Setup ready." : "Setup beendet.",
                                 state.productName);
    closeSetupWindow(desktop);
}

} // namespace kuvix::setup
