/*
 * Runs single steps of the setup against scripted dialogs and compares what was shown with the
 * state left behind. A test first queues the answers, then calls a step with a SetupDesktop and a
 * SetupState, and last reads the recorded dialogs. The steps report through the state: step says
 * where the setup goes on, installFolder holds the chosen path and endRequested asks for the end.
 * Files the steps look for must be on disk before the call. The last test leaves the fixture aside
 * and waits on a real clock.
 */
#include "setup_fixture.h"

#include "platform/win/keys.h"
#include "platform/win/message_queue.h"
#include "tests/support/test_input.h"
#include "setup/setup_messages.h"
#include "setup/setup_steps.h"

#include <unistd.h>

namespace kuvix::setup::testing {
namespace {

class Steps : public SetupTest {
protected:
    // The steps word their dialogs by this field, so the English texts expected below depend on
    // it; a test of another language sets it again before its call.
    Steps() { state.setupLanguage = SetupLanguage::English; }
};

// Every row starts at step 2: a nextStep of 3 means the folder was accepted, 2 that the path box
// is due again. For "~/new" answered with No, only the create question follows, the folder is
// still noted as home("new") and the step stays 2.
TEST_F(Steps, thePathBoxProposesAFolderInTheHomeAndTakesAnswersAsFolders)
{
    fs::create_directories(home("hidden/.kuvix"));
    // The capital matters: the answer "~/existing/" must find this folder and come back in the
    // spelling on disk.
    fs::create_directories(home("Existing"));
    root.write("home/plain-file", "");
    fs::create_directories(home("read-only"));
    fs::permissions(home("read-only"), fs::perms(0555));
    // Asks the system instead of trusting the mode bits, because the read-only row can only be
    // refused where writing really is denied.
    const bool readOnlyHolds = ::access(home("read-only").c_str(), W_OK) != 0; // not so for root
    struct Case {
        std::string answer;
        // Used up in order, one for each message box after the path box, so this list is as long
        // as dialogs.
        std::vector<Answer> answers;
        std::vector<std::string> dialogs; // after the path box
        std::string folder;
        int nextStep;
    };
    const std::string wrong = "Error: Wrong pathname \n";
    const std::string create = "Information: Path doesn't exist. Create it?";
    // The order of the rows counts, since they share one disk: "~/new" with No must come before
    // "~/new" with Yes, which makes the folder and so would silence the create question. A
    // relative answer lands under dist, and trailing slashes are dropped.
    std::vector<Case> cases{
        {"~/Existing", {}, {}, home("Existing"), 3},
        {"~/existing/", {}, {}, home("Existing"), 3},
        {home("Existing") + "//", {}, {}, home("Existing"), 3},
        {"sub folder", {Answer::Yes}, {create}, dist("sub folder"), 3},
        {"~/new", {Answer::No}, {create}, home("new"), 2},
        {"~/new", {Answer::Yes}, {create}, home("new"), 3},
        {"~/two/levels", {Answer::Yes, Answer::Ok}, {create, "Error: Wrong Pathname\n" + home("two/levels")},
         home("two/levels"), 2},
        {"~/plain-file", {Answer::Ok}, {wrong + home("plain-file")}, home("plain-file"), 2},
        {"~/hidden/.kuvix", {Answer::Ok}, {wrong + home("hidden/.kuvix")}, home("hidden/.kuvix"), 2},
        {"", {}, {}, "", 3},
    };
    if (readOnlyHolds) {
        cases.push_back({"~/read-only", {Answer::Ok}, {wrong + home("read-only")}, home("read-only"), 2});
    }
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.answer);
        win::ScriptedUi script;
        script.answerInputBox(sample.answer);
        for (const Answer answer : sample.answers) {
            script.answerMessageBox(answer);
        }
        SetupDesktop caseDesktop{app, script};
        // A copy for each row, so that the folder and the end request of one row don't reach the
        // next.
        SetupState caseState = state;
        caseState.step = 2;
        choosePath(caseDesktop, caseState);
        // Stops here if no dialog came up, as the lines below index the first one.
        ASSERT_GE(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, "Select path for Kuvix! 2.0");
        EXPECT_EQ(script.shown()[0].text, "Please enter/edit correct pathname:");
        EXPECT_EQ(script.shown()[0].initial, home("3d_2.0"));
        std::vector<std::string> shown;
        // Starts at 1 because entry 0 is the path box, checked above.
        for (std::size_t index = 1; index < script.shown().size(); ++index) {
            shown.push_back(script.shown()[index].title + ": " + script.shown()[index].text);
        }
        EXPECT_EQ(shown, sample.dialogs);
        EXPECT_EQ(caseState.installFolder, sample.folder);
        EXPECT_EQ(caseState.step, sample.nextStep);
        // An empty answer moves on to step 3 like an accepted folder; only this flag tells the two
        // apart.
        EXPECT_EQ(caseState.endRequested, sample.answer.empty());
        if (sample.nextStep == 3 && !sample.answer.empty()) {
            EXPECT_TRUE(fs::is_directory(sample.folder));
        }
    }
    // Making "two/levels" failed for want of its parent, and the parent must not be left behind
    // either.
    EXPECT_FALSE(fs::exists(home("two")));

    state.setupLanguage = SetupLanguage::German;
    // An empty answer ends the step after the path box, so no message box answer has to be queued.
    ui.answerInputBox("");
    choosePath(desktop, state);
    EXPECT_EQ(ui.shown()[0].title, "Verzeichnis auswählen");
    EXPECT_EQ(ui.shown()[0].text, "In welchem Verzeichnis soll Kuvix! 2.0 installiert werden?");
}

TEST_F(Steps, theAbortQuestionSpeaksTheChosenLanguageOrBoth)
{
    struct Case {
        SetupLanguage language;
        std::string title;
        std::string text;
    };
    // With no language chosen yet both wordings appear, English first, joined by a slash in the
    // title and by a line break in the text.
    for (const Case& sample : {Case{SetupLanguage::English, "Cancel", "Abort setup?"},
                               Case{SetupLanguage::German, "Abbruch", "Setup vorzeitig beenden?"},
                               Case{SetupLanguage::None, "Cancel/Abbruch", "Abort setup?\nSetup vorzeitig beenden?"}}) {
        win::ScriptedUi script;
        script.answerMessageBox(Answer::No);
        SetupDesktop caseDesktop{app, script};
        state.setupLanguage = sample.language;
        EXPECT_EQ(askAbort(caseDesktop, state), Answer::No);
        EXPECT_EQ(script.shown()[0].title, sample.title);
        EXPECT_EQ(script.shown()[0].text, sample.text);
        EXPECT_EQ(script.shown()[0].buttons, Buttons::YesNo);
    }
}

// The installed program is started in its own folder; a start that fails is said.
TEST_F(Steps, theStartOfferReportsAProgramThatDoesNotStart)
{
    state.installFolder = home("3d_2.0/");
    state.sourceFolder = dist("");
    writeDist("pm_ini.inf", "[CreateGroup(Kuvix! 2.0)]");
    // The file exists but cannot be run, which gives the numbered error; the missing file further
    // down gets a text of its own without a number.
    root.write("home/3d_2.0/Kuvix!20.exe", "not a program");
    openWindow();
    ui.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    state.step = 4;
    offerStart(desktop, state);
    EXPECT_EQ(dialogs(), (std::vector<std::string>{
                             "Starting Kuvix! 2.0: Do you want to start \"Kuvix! 2.0\" right now?",
                             "Starting error: Could not start " + home("3d_2.0/Kuvix!20.exe") + ". WinExec Error = 5"}));
    EXPECT_TRUE(state.endRequested);
    EXPECT_EQ(state.step, 5);

    fs::remove(home("3d_2.0/Kuvix!20.exe"));
    win::ScriptedUi second;
    second.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    SetupDesktop secondDesktop = answeredBy(second);
    SetupState missing = state;
    // The copy carries the request set by the first call; without clearing it the last check could
    // not show that a missing program leaves it unset.
    missing.endRequested = false;
    offerStart(secondDesktop, missing);
    EXPECT_EQ(second.shown()[1].title + ": " + second.shown()[1].text,
              "Starting error: " + home("3d_2.0/Kuvix!20.exe") + " not found.");
    EXPECT_FALSE(missing.endRequested);
}

// A desktop of a later version has no program group server: only the hint is given.
TEST_F(Steps, onALaterVersionOnlyTheHintIsGiven)
{
    state.installFolder = home("3d_2.0/");
    state.sourceFolder = dist("");
    writeDist("pm_ini.inf", "[CreateGroup(Kuvix! 2.0)]");
    openWindow();
    // Must be set before offerStart, which picks the wording and the making of the group by it.
    desktop.version = win::Version{3, 95};
    ui.answerMessageBox(Answer::No);
    offerStart(desktop, state);
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Starting Kuvix! 2.0: To start Kuvix! 2.0 please open Explorer path " +
                                                  home("3d_2.0/") +
                                                  " and doubleclick \"Kuvix!20.exe\".\nDo you want to start \"Kuvix! 2.0\" "
                                                  "right now?"});
    EXPECT_FALSE(fs::exists(root / "xdg-data/applications/Kuvix-2.0"));
    EXPECT_FALSE(state.endRequested);
}

TEST_F(Steps, theReadMeGoesToTheTextEditorAndAFailedStartIsSaid)
{
    showReadMe(desktop, state);
    EXPECT_TRUE(ui.shown().empty()) << "no setup.txt, nothing to show";
    // The editor must receive the name as it is spelled on disk, in capitals, while the error
    // message further down says setup.txt in small letters.
    writeDist("SETUP.TXT", "read me");
    showReadMe(desktop, state);
    EXPECT_EQ(ranWith(root / "bin/editor"), (root / "dist") + "\n" + dist("SETUP.TXT") + "\n");

    ScopedEnvironment editor("KUVIX_TEXT_EDITOR", root / "bin/no-such-editor");
    ui.answerMessageBox(Answer::Ok);
    showReadMe(desktop, state);
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Starting error: Could not start setup.txt. WinExec Error = 2"});
}

// The pause after the copying lasts 36 ticks of 55 ms unless Ctrl+Break ends it; a close
// request of the setup window met on the way asks for the end.
TEST_F(Steps, thePauseEndsEarlyOnCtrlBreakAndNotesACloseRequest)
{
    openWindow();
    int looks = 0;
    // Each look moves the time on by one millisecond, so the full pause takes 36 * 55 = 1980 looks
    // and no real waiting.
    desktop.clock = [&looks] { return std::uint32_t(++looks); };
    waitTicks(desktop, state, 36);
    EXPECT_GE(looks, 36 * 55);

    looks = 0;
    // Queued ahead of the key, so that the pause meets the close request before Ctrl+Break ends
    // it.
    win::requestClose(desktop.window);
    win::sendKey(desktop.window, win::key::cancel);
    waitTicks(desktop, state, 36);
    EXPECT_LT(looks, 100);
    EXPECT_TRUE(state.endRequested);
}

// The same pause with the desktop's own input, not scripted: it sleeps between messages,
// so the clock is looked at a few times, not thousands of times as a wait that spins would;
// Ctrl+Break waiting in the queue still ends it at once.
TEST(Pause, sleepsInsteadOfSpinningAndStillHearsCtrlBreak)
{
    static int argc = 1;
    static char name[] = "setup-pause-test";
    static char* argv[] = {name, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    SetupDesktop desktop{app, ui};
    SetupState state;
    int looks = 0;
    desktop.clock = [&looks] {
        ++looks;
        return win::millisecondClock();
    };
    // Four ticks are 220 ms; even one look per millisecond would go far beyond the limit of 50.
    waitTicks(desktop, state, 4);
    EXPECT_LT(looks, 50) << "a look at the clock per turn of a spinning wait";

    win::Message ctrlBreak;
    ctrlBreak.kind = win::MessageKind::KeyDown;
    ctrlBreak.key = win::key::cancel;
    win::postMessage(app, ctrlBreak);
    const std::uint32_t start = win::millisecondClock();
    waitTicks(desktop, state, 36);
    // The unsigned difference stays right even if the millisecond counter wraps round between the
    // two readings.
    EXPECT_LT(win::millisecondClock() - start, 36u * 55u) << "Ctrl+Break ends the pause";
}

} // namespace
} // namespace kuvix::setup::testing
