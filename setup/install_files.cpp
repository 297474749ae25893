/*
 * Carries out the script install.inf line by line. installFiles splits the text, has a line
 * parsed, checks source and destination, asks before replacing a file, and then copies the source
 * or writes the quoted text. A line that is refused or whose source is missing is skipped and
 * remembered in fileMissing, which decides the closing message; a failed write ends the run at
 * once. Destinations written are noted in state.installed, and endRequested tells the caller that
 * setup shall not go on.
 */
#include "setup/install_files.h"

#include "platform/win/file_lookup.h"
#include "platform/win/folders.h"
#include "platform/win/ui.h"
#include "setup/confined_name.h"
#include "setup/install_line.h"
#include "setup/progress_window.h"
#include "setup/setup_files.h"
#include "setup/setup_messages.h"
#include "setup/version_key.h"

#include <algorithm>
#include <optional>

namespace kuvix::setup {

namespace {

constexpr int summaryTicks = 36;

// Blanks at both ends, the way the script's end is found: line breaks are not blanks, so
// an empty line after the last entry is still a line.
bool onlyBlanks(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

enum class Replace { Yes, No };

// Asks before an existing destination is replaced, with a judgement of which is newer.
Replace askReplace(const SetupDesktop& desktop, const SetupState& state, const std::string& source,
                   const std::string& destination)
{
    // The keys are compared as strings, the larger one counting as the newer release. The source
    // stands on the left, so a larger source key means that the existing file is the older one.
    const std::string sourceKey = versionKey(source);
    const std::string destinationKey = versionKey(destination);
    std::string question;
    if (sourceKey > destinationKey) {
        question = inLanguage(state, "Former release of file\n" + destination + "\nexists. Update?",
                              "Ältere Version der Datei\n" + destination + "\nexistiert. Datei aktualisieren?");
    } else if (sourceKey == destinationKey) {
        question = inLanguage(state, "Probably identical release of file\n" + destination + "\nexists. Overwrite?",
                              "Wahrscheinlich identische Version der Datei\n" + destination + "\nexistiert. Überschreiben?");
    } else {
        question = inLanguage(state, "More recent release of file\n" + destination + "\nalready exists. Overwrite?",
                              "Neuere Version der Datei\n" + destination + "\nexistiert bereits. Dennoch überschreiben?");
    }
    // Any answer other than Yes keeps the existing file.
    return win::messageBox(desktop.ui, question, "Info", Buttons::YesNo) == Answer::Yes ? Replace::Yes
                                                                                                  : Replace::No;
}

// A line of the script that would read or write outside the folders setup may use is
// refused and named; nothing is written for it.
void refuseLine(const SetupDesktop& desktop, const SetupState& state, int lineNumber, const std::string& name,
                bool source)
{
    const std::string line = std::to_string(lineNumber);
    win::messageBox(desktop.ui,
                    source ? inLanguage(state, "Setup script line " + line + ": " + name + " leaves the distribution folder.",
                                        "Setup-Skript Zeile " + line + ": " + name + " verlässt den Quellordner.")
                           : inLanguage(state, "Setup script line " + line + ": " + name + " leaves the installation folder.",
                                        "Setup-Skript Zeile " + line + ": " + name + " verlässt den Installationsordner."),
                    "Error");
}

} // namespace

std::string withFinalSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void reportInstallFailure(const SetupDesktop& desktop, const SetupState& state, const FileError& error)
{
    const std::string number = std::to_string(error.number) + ": " + error.reason;
    win::messageBox(desktop.ui,
                    inLanguage(state, "Unknown problem during installation. Disk full or write protected?\nError " + number,
                               "Installationsproblem. Diskette voll oder schreibgeschützt?\nFehler " + number),
                    "Error");
}

void installFiles(const SetupDesktop& desktop, SetupState& state)
{
    // The current folder is taken as the distribution folder. Both folders need their final "/"
    // because names are appended to them directly.
    state.sourceFolder = withFinalSlash(currentFolder());
    state.installFolder = withFinalSlash(state.installFolder);
    const std::string scriptName = state.sourceFolder + "install.inf";
    if (!isExistingFile(scriptName)) {
        win::messageBox(desktop.ui,
                        inLanguage(state, "Installation file\n" + scriptName + "\nnot found.",
                                   "Installationsdatei\n" + scriptName + "\nnicht gefunden."),
                        "Error");
        state.endRequested = true;
        return;
    }
    const WholeFile script = readWholeFile(win::resolveName(scriptName));
    if (script.error) {
        reportInstallFailure(desktop, state, *script.error);
        state.endRequested = true;
        return;
    }
    // The added line end closes a last entry that has none. It also makes total at least 1, so the
    // percentage below never divides by zero, even for an empty script.
    std::string text = script.text;
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }
    const double total = double(text.size());
    const std::string windowsFolder = win::windowsDirectory();
    const std::string systemFolder = win::systemDirectory();
    const std::string caption = inLanguage(state, "Installing", "Installation");

    ProgressWindow progress;
    bool fileMissing = false;
    std::string_view remaining = text;
    int lineNumber = 0;
    while (!onlyBlanks(remaining)) {
        ++lineNumber;
        const std::size_t end = remaining.find('\n');
        std::string_view line = remaining.substr(0, end);
        remaining.remove_prefix(end == std::string_view::npos ? remaining.size() : end + 1);
        // Scripts with CR LF line ends would otherwise leave the CR at the end of the destination
        // name.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }

        // parseInstallLine puts the source folder before an unquoted name, and sourceName takes it
        // off again for the checks and messages: with the folder "/cd/", "/cd/a.3dl" gives
        // "a.3dl". sourceName is a view into entry.source and is valid only as long as entry
        // lives.
        const InstallLine entry = parseInstallLine(line, state.sourceFolder);
        const std::string_view sourceName = std::string_view(entry.source).substr(
            isQuotedText(entry) ? 0 : std::min(entry.source.size(), state.sourceFolder.size()));
        // The name is judged by its letters before the disk is asked, so a name with ".." is
        // refused whether or not the file exists.
        if (!isQuotedText(entry) && !staysInFolder(sourceName)) {
            refuseLine(desktop, state, lineNumber, std::string(sourceName), true);
            fileMissing = true;
            continue;
        }
        if (!isQuotedText(entry) && !isExistingFile(entry.source)) {
            win::messageBox(desktop.ui,
                            inLanguage(state, "File\n" + entry.source + "\nnot found.",
                                       "Datei\n" + entry.source + "\nnicht gefunden."),
                            "Error");
            fileMissing = true;
            continue;
        }
        // This test follows the one for existence, so a missing file is reported even if it
        // belongs to the other language. A line such as "name," with nothing after the comma
        // merely demands that the file is there.
        if (languageFit(entry.source, state.setupLanguage) == LanguageFit::OtherLanguage || entry.destination.empty()) {
            continue;
        }
        // The place keeps folder and name apart, because the checks below need both: "@W/a.ini"
        // gives the Windows folder and "a.ini", and "@W/../a.ini" is then refused for its
        // "../a.ini".
        const DestinationPlace place = destinationPlace(entry.destination, state.installFolder, windowsFolder, systemFolder);
        const std::string destination = win::resolveName(place.folder + place.name);
        const std::string source = isQuotedText(entry) ? entry.source : win::resolveName(entry.source);
        // The second check follows links, which the letters of a name do not show. It uses the
        // resolved name, the same one that is copied from below.
        if (!isQuotedText(entry) && !leadsInto(source, state.sourceFolder)) {
            refuseLine(desktop, state, lineNumber, std::string(sourceName), true);
            fileMissing = true;
            continue;
        }
        if (!staysInFolder(place.name) || !leadsInto(destination, place.folder)) {
            refuseLine(desktop, state, lineNumber, entry.destination, false);
            fileMissing = true;
            continue;
        }
        // A file the user declines to replace is neither noted as installed nor counted as
        // missing.
        if (win::fileExists(destination) && askReplace(desktop, state, source, destination) == Replace::No) {
            continue;
        }
        // The present line has already been taken off remaining, so it counts as done: with 200
        // characters in all and 50 left, the window shows 75.
        const int percent = int((total - double(remaining.size())) / total * 100.0);
        showProgress(desktop, state, progress, caption,
                     inLanguage(state, "Source: " + entry.source + "\nDestination: " + destination,
                                "Quelle: " + entry.source + "\nZiel: " + destination),
                     percent);
        // A line "text",a.txt arrives with the source "text, the opening mark still in front and
        // the closing one gone. substr(1) drops that mark, so the file holds text and a CR LF.
        const std::optional<FileError> error = isQuotedText(entry)
                                                   ? writeFileAtomicallyNumbered(destination, entry.source.substr(1) + "\r\n")
                                                   : copyFileAtomically(source, destination);
        // Files copied before the failure stay in place and in state.installed; nothing is undone
        // here.
        if (error) {
            closeProgress(progress);
            reportInstallFailure(desktop, state, *error);
            state.endRequested = true;
            return;
        }
        noteInstalledFile(state.installed, destination);
    }

    // The progress window stays up for summaryTicks with the closing text in either case. With
    // missing files a warning follows and setup ends, while after a complete run endRequested is
    // left as it was.
    if (fileMissing) {
        showProgress(desktop, state, progress, caption, inLanguage(state, "Setup finished.", "Setup abgeschlossen."), 100);
        waitTicks(desktop, state, summaryTicks);
        win::messageBox(desktop.ui,
                        inLanguage(state, "Missing files may endanger " + state.productName + " operations.",
                                   "Fehlende Dateien könnten korrekte Funktion von " + state.productName + " gefährden."),
                        "Information");
        state.endRequested = true;
    } else {
        showProgress(desktop, state, progress, caption,
                     inLanguage(state, "Setup successful finished.", "Setup erfolgreich abgeschlossen."), 100);
        waitTicks(desktop, state, summaryTicks);
    }
    closeProgress(progress);
}

} // namespace kuvix::setup
