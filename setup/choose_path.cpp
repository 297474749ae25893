/*
 * Asks for the installation folder and makes sure it exists. choosePath works on
 * state.installFolder and moves state.step on when the folder is settled or the user gives up; on
 * a refusal or an error it leaves the step alone, so the question is put again, starting from the
 * default folder and not from the rejected answer.
 */
#include "setup/setup_steps.h"

#include "win/file_attributes.h"
#include "win/file_lookup.h"
#include "setup/setup_files.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace kuvix::setup {

namespace {

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

std::string joined(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path + std::string(name);
}

void wrongPathname(const SetupDesktop& desktop, const SetupState& state, std::string_view english)
{
    win::messageBox(desktop.ui, inLanguage(state, std::string(english) + "\n" + state.installFolder,
                                           "Falscher Pfadname\n" + state.installFolder),
                    inLanguage(state, "Error", "Fehler"));
}

} // namespace

// With the home "/home/u", "~/a//" becomes "/home/u/a//" and then "/home/u/a". A form such as
// "~bob" is not expanded but taken as a name in the current folder, and ".." parts stay as typed.
std::string absoluteFolder(std::string_view answer, std::string_view home, std::string_view current)
{
    std::string folder;
    if (answer == "~") {
        folder = home;
    } else if (answer.starts_with("~/")) {
        folder = joined(home, answer.substr(2));
    } else if (answer.starts_with("/")) {
        folder = answer;
    } else {
        folder = joined(current, answer);
    }
    // The size test keeps the root folder "/" from becoming empty.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

void choosePath(const SetupDesktop& desktop, SetupState& state)
{
    // The home folder is the root of what the user may write, as a drive's root was.
    state.installFolder = joined(homeFolder(), "3d_2.0");
    state.installFolder =
        win::inputBox(desktop.ui, inLanguage(state, "Select path for " + state.productName, "Verzeichnis auswählen"),
                      inLanguage(state, "Please enter/edit correct pathname:",
                                 "In welchem Verzeichnis soll " + state.productName + " installiert werden?"),
                      state.installFolder);
    // This test must precede absoluteFolder, which would turn an empty answer into the current
    // folder.
    if (state.installFolder.empty()) {
        state.endRequested = true;
        ++state.step;
        return;
    }
    // The marker names the folder for programs started anywhere, so it is made absolute.
    state.installFolder = absoluteFolder(state.installFolder, homeFolder(), currentFolder());
    const std::optional<unsigned> attributes = win::fileAttributes(state.installFolder);
    if (!attributes) {
        const Answer create =
            win::messageBox(desktop.ui, inLanguage(state, "Path doesn't exist. Create it?", "Pfad existiert nicht. Einrichten?"),
                            "Information", Buttons::YesNo);
        if (create == Answer::No) {
            return; // the path box again
        }
        // mkdir makes one level only: for "/home/u/a/b" the folder "/home/u/a" must exist already,
        // or the error box appears.
        if (::mkdir(state.installFolder.c_str(), 0777) != 0) {
            wrongPathname(desktop, state, "Wrong Pathname");
            return;
        }
        ++state.step;
        return;
    }
    if (*attributes != win::attribute::directory) {
        wrongPathname(desktop, state, "Wrong pathname ");
        return;
    }
    // A folder found under another case of its name is that folder.
    state.installFolder = win::resolveName(state.installFolder);
    ++state.step;
}

} // namespace kuvix::setup
