/*
 * Carries out the last step of setup: it has the program group made on desktops that have a group
 * server, asks whether to start the installed program and launches it on a yes. It works on the
 * folder and record that the earlier steps left in the state, and hands control back to the step
 * loop through the step number and endRequested.
 */
#include "setup/setup_steps.h"

#include "platform/win/file_lookup.h"
#include "platform/win/program_launch.h"
#include "platform/win/version.h"
#include "setup/program_group.h"
#include "setup/setup_files.h"

#include <cstdlib>

namespace kuvix::setup {

// Only tells the user; whether setup goes on is left to the caller. The read-me's launch uses it
// too.
void reportLaunchFailure(const SetupDesktop& desktop, const SetupState& state, std::string_view name, int result)
{
    const std::string number = std::to_string(result);
    win::messageBox(desktop.ui,
                    inLanguage(state, "Could not start " + std::string(name) + ". WinExec Error = " + number,
                               "Konnte " + std::string(name) + " nicht starten. WinExec Error = " + number),
                    inLanguage(state, "Starting error", "Fehler beim Starten"));
}

void offerStart(const SetupDesktop& desktop, SetupState& state)
{
    const std::string quotedName = "\"" + state.productName + "\"";
    const std::string startQuestion = inLanguage(state, "Do you want to start " + quotedName + " right now?",
                                                 "Möchten Sie " + quotedName + " jetzt sofort starten?");
    std::string question;
    // A desktop up to version 3.2 has the program group server.
    if (std::strtod(win::versionText(desktop.version).c_str(), nullptr) <= 3.2) {
        createProgramGroup(desktop, state);
        // The record was first saved before the group was known, so it is written again once there
        // is a group to name. Without this the uninstall would not learn of it.
        if (!state.installed.group.empty() && !state.installed.folder.empty()) {
            saveInstallRecord(desktop, state);
        }
        question = startQuestion;
    } else {
        question = inLanguage(state,
                              "To start " + state.productName + " please open Explorer path " + state.installFolder +
                                  " and doubleclick \"" + state.programFile + "\".\n",
                              "Um " + state.productName + " zu starten, öffnen Sie im Explorer den Pfad " +
                                  state.installFolder + " und doppelklicken auf \"" + state.programFile + "\".\n") +
                   startQuestion;
    }
    const Answer answer =
        win::messageBox(desktop.ui, question,
                        inLanguage(state, "Starting " + state.productName, "Starten von " + state.productName),
                        Buttons::YesNo);
    if (answer == Answer::Yes) {
        // The two are joined without a separator, so the installation folder has to bring its
        // final "/".
        const std::string program = state.installFolder + state.programFile;
        if (isExistingFile(program)) {
            // The program keeps its settings in its current folder: the installation folder.
            const int result = win::launchProgram(win::resolveName(program), std::nullopt,
                                                  win::ShowCommand::ShowMaximised, state.installFolder);
            // By the WinExec convention, results below 32 are error codes.
            if (result < 32) {
                reportLaunchFailure(desktop, state, program, result);
            }
            // Setup ends after a failed launch too; the question is not put again.
            state.endRequested = true;
        } else {
            win::messageBox(desktop.ui, program + inLanguage(state, " not found.", " nicht gefunden."),
                            inLanguage(state, "Starting error", "Fehler beim Starten"));
        }
    }
    // The step becomes 5 whatever the answer. With endRequested set, the loop in runSetup shows
    // the read-me and ends; otherwise its next round finds no step 5 and sets endRequested itself.
    // The abort question is asked only below step 5, so it does not appear here.
    ++state.step;
}

} // namespace kuvix::setup
