/*
 * Takes an installation away by the record that setup left beside the marker. Without a record
 * that can be read, or without a Yes, nothing is touched. After the Yes a failure does not stop
 * the later stages: the files, the show entry, the program group, the marker and the record, and
 * last the folder. What stays or fails is gathered in kept, failed and folderKept and told in one
 * closing message.
 */
#include "setup/setup_steps.h"

#include "platform/file/regular_file.h"
#include "platform/win/profile.h"
#include "platform/win/ui.h"
#include "setup/install_record.h"
#include "setup/program_group.h"

#include <filesystem>

namespace kuvix::setup {

namespace {

namespace fs = std::filesystem;

// Each path gets its line break in front, so the list can follow a heading directly; no paths give
// an empty text.
std::string listed(const std::vector<std::string>& paths)
{
    std::string list;
    for (const std::string& path : paths)
        list += "\n" + path;
    return list;
}

// The marker's first field (up to a comma or the line's end), as kuvix reads it.
std::string markerFolder(const std::string& marker)
{
    const FileBytes start = readFileStart(marker, 4096);
    if (!start.done())
        return {};
    // A marker starting "/home/u/kuvix/,1" gives "/home/u/kuvix/". Without a separator
    // find_first_of returns npos, and substr then takes all that was read.
    return start.bytes.substr(0, start.bytes.find_first_of(",\r\n"));
}

} // namespace

void uninstallSuite(const SetupDesktop& desktop, SetupState& state)
{
    const std::string caption = inLanguage(state, "Uninstall", "Deinstallation");
    const std::string marker = markerPath(state);
    const std::string recordFile = recordPathFor(marker);
    const std::optional<InstallRecord> record = readInstallRecord(recordFile);
    if (!record) {
        win::messageBox(desktop.ui,
                        inLanguage(state, "No installation of " + state.productName + " was found.",
                                   "Keine Installation von " + state.productName + " gefunden."),
                        caption);
        return;
    }
    const Answer answer = win::messageBox(
        desktop.ui,
        inLanguage(state,
                   "Remove " + state.productName + " from\n" + record->folder +
                       "?\nFiles you made or changed there are kept.",
                   state.productName + " aus\n" + record->folder +
                       "\nentfernen? Dateien, die Sie dort angelegt oder geändert haben, bleiben erhalten."),
        caption, Buttons::YesNo);
    if (answer != Answer::Yes)
        return;

    // A file goes only as setup wrote it: same size, same date to the nanosecond.
    std::vector<std::string> kept, failed;
    for (const InstalledFile& file : record->files) {
        const std::optional<InstalledFile> now = fileAsItIs(file.path);
        if (!now) {
            std::error_code error;
            // symlink_status does not follow links, so even a dangling link counts as something
            // standing there. A path that is gone needs no report; one whose status cannot be read
            // is listed as kept.
            if (fs::symlink_status(file.path, error).type() != fs::file_type::not_found)
                kept.push_back(file.path); // something else stands there now
            continue;
        }
        if (*now != file) {
            kept.push_back(file.path);
            continue;
        }
        std::error_code error;
        // remove returns false without an error when the file vanished after the check above, so
        // only a real error is listed.
        if (!fs::remove(file.path, error) && error)
            failed.push_back(file.path + ": " + error.message());
    }
    // The entry is deleted only while it still holds the folder that setup entered; a value set
    // since then stays. The deletion runs last in the condition, so only its own failure is
    // listed.
    if (record->showFolder && win::getProfileString("Kuvix!-Show", "DEMOSTRING", "\n") == *record->showFolder &&
        !win::deleteProfileString("Kuvix!-Show", "DEMOSTRING"))
        failed.push_back(win::winIniPath() + ": DEMOSTRING");
    if (!record->group.empty()) {
        // A group that is gone already (removed by hand) is nothing to say.
        const std::optional<bool> deleted = talkToProgramManager(desktop, state, "[DeleteGroup(" + record->group + ")]");
        // Only an empty optional counts as a failure; an answer of false passes in silence.
        if (!deleted)
            failed.push_back(inLanguage(state, "the menu group ", "die Menügruppe ") + record->group);
    }
    std::error_code error;
    // A marker that names another folder than this record stays.
    if (markerFolder(marker) == record->folder)
        fs::remove(marker, error);
    fs::remove(recordFile, error);
    // Only an empty folder goes; one that still holds what the user made stays.
    bool folderKept = false;
    // fs::remove refuses a folder that still has contents, which is what keeps the user's files.
    // The recorded files must be gone before this point, or the folder could not be empty.
    if (fs::is_directory(record->folder, error) && !fs::remove(record->folder, error))
        folderKept = fs::exists(record->folder, error);

    std::string text = inLanguage(state, state.productName + " was removed.", state.productName + " wurde entfernt.");
    if (!kept.empty())
        text += inLanguage(state, "\n\nKept, as they were changed since the installation:",
                           "\n\nBehalten, da seit der Installation geändert:") +
                listed(kept);
    if (folderKept)
        text += inLanguage(state, "\n\nThe folder " + record->folder + " was kept: it holds files that setup did not install.",
                           "\n\nDer Ordner " + record->folder +
                               " bleibt erhalten: Er enthält Dateien, die Setup nicht installiert hat.");
    if (!failed.empty())
        text += inLanguage(state, "\n\nCould not be removed:", "\n\nKonnten nicht entfernt werden:") + listed(failed);
    win::messageBox(desktop.ui, text, caption);
}

} // namespace kuvix::setup
