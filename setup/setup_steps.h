#pragma once
// The steps of the installer's main loop. Each reads and sets the fields of SetupState; a
// step normally ends with step + 1, a failure or a cancelled answer sets endRequested.
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"

#include "platform/win/ui.h"

#include <string>
#include <string_view>

namespace kuvix::setup {

// Step 1: the language of the texts; with one language on the list, that one.
void selectLanguage(const SetupDesktop& desktop, SetupState& state);

// Step 2: the installation folder, asked in an input box and created when the user wants.
void choosePath(const SetupDesktop& desktop, SetupState& state);

// The folder an answer of the path box names: "~/" is the home folder, a relative name is
// taken against the current folder, a final "/" is dropped.
std::string absoluteFolder(std::string_view answer, std::string_view home, std::string_view current);

// Step 3: the installation marker in the Windows folder, then the copying (installFiles).
void installSuite(const SetupDesktop& desktop, SetupState& state);

// Step 3 also enters the installation folder as the screen saver's folder in win.ini,
// unless the user chose one, and writes the record of what it installed.

// "Kuvix!20.inf": the program file's name up to and including its "." and "inf".
std::string markerName(const SetupState& state);
// The marker in the Windows folder.
std::string markerPath(const SetupState& state);
// Writes state.installed beside the marker; a failure is said and asks for the end.
void saveInstallRecord(const SetupDesktop& desktop, SetupState& state);

// Step 4: the program group where the desktop has a program group server, and the offer
// to start the installed program.
void offerStart(const SetupDesktop& desktop, SetupState& state);

// The question after a failure: Yes ends the installation.
Answer askAbort(const SetupDesktop& desktop, const SetupState& state);

// After the last step: the read-me "setup.txt" of the current folder in the text editor.
void showReadMe(const SetupDesktop& desktop, const SetupState& state);

// "Could not start NAME. WinExec Error = N", when a launch result is below 32.
void reportLaunchFailure(const SetupDesktop& desktop, const SetupState& state, std::string_view name, int result);

// The whole installer: the setup window, the main loop over the steps, the final message.
void runSetup(SetupDesktop& desktop, SetupState& state);

// The uninstall (the group's "Uninstall" entry): after a question, takes away what the
// record beside the marker names (the files as setup wrote them, the show folder it entered,
// the program group), then the marker, the record and the installation folder when nothing
// else is left in it; files the user made or changed stay, and the closing message lists
// them.
void uninstallSuite(const SetupDesktop& desktop, SetupState& state);

} // namespace kuvix::setup
