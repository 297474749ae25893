#include "setup/setup_steps.h"

#include "platform/win/folders.h"
#include "platform/win/profile.h"
#include "setup/install_files.h"

namespace kuvix::setup {

std::string markerName(const SetupState& state)
{
    const std::size_t dot = state.programFile.find('.');
    return state.programFile.substr(0, dot == std::string::npos ? state.programFile.size() : dot) + ".inf";
}

namespace {

// The screen saver's folder in win.ini (its section and key): setup enters the installation
// folder, where the demonstration objects are, unless the user has chosen a folder.
constexpr const char* showSection = "Kuvix!-Show";
constexpr const char* showKey = "DEMOSTRING";

void enterShowFolder(SetupState& state)
{
    const std::string none = "\n"; // no folder name holds a line break
    const std::string folder = state.installFolder;
    const std::string current = win::getProfileString(showSection, showKey, none);
    if (current == none) {
        if (win::writeProfileString(showSection, showKey, folder)) {
            state.installed.showFolder = folder;
        }
    } else if (current == folder) {
        state.installed.showFolder = folder;
    }
}

} // namespace

std::string markerPath(const SetupState& state)
{
    return win::windowsDirectory() + "/" + markerName(state);
}

void saveInstallRecord(const SetupDesktop& desktop, SetupState& state)
{
    if (const std::optional<FileError> error = writeInstallRecord(recordPathFor(markerPath(state)), state.installed)) {
        reportInstallFailure(desktop, state, *error);
        state.endRequested = true;
    }
}

void installSuite(const SetupDesktop& desktop, SetupState& state)
{
    // kuvix takes the marker's first field unchanged as its program folder, final "/" included.
    const std::string marker = markerPath(state);
    const std::string folder = withFinalSlash(state.installFolder);
    // A repeated step or a second installation into the same folder adds to what the first
    // recorded: a file it installed then and the user now kept stays the installation's.
    const std::optional<InstallRecord> earlier = readInstallRecord(recordPathFor(marker));
    state.installed = earlier && earlier->folder == folder ? *earlier : InstallRecord{folder, {}, std::nullopt, {}};
    if (const std::optional<FileError> error = writeFileAtomicallyNumbered(marker, folder + "\r\n")) {
        reportInstallFailure(desktop, state, *error);
        state.endRequested = true;
    } else {
        installFiles(desktop, state);
        enterShowFolder(state);
        saveInstallRecord(desktop, state);
    }
    ++state.step;
}

} // namespace kuvix::setup
