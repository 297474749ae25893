#include "setup/setup_steps.h"

#include "platform/win/folders.h"
#include "setup/install_files.h"

namespace kuvix::setup {

std::string markerName(const SetupState& state)
{
    const std::size_t dot = state.programFile.find('.');
    return state.programFile.substr(0, dot == std::string::npos ? state.programFile.size() : dot) + ".inf";
}

void installSuite(const SetupDesktop& desktop, SetupState& state)
{
    // kuvix takes the marker's first field unchanged as its program folder, final "/" included.
    const std::string marker = win::windowsDirectory() + "/" + markerName(state);
    if (const std::optional<FileError> error =
            writeFileAtomicallyNumbered(marker, withFinalSlash(state.installFolder) + "\r\n")) {
        reportInstallFailure(desktop, state, *error);
        state.endRequested = true;
    } else {
        installFiles(desktop, state);
    }
    ++state.step;
}

} // namespace kuvix::setup
