/*
 * Runs the whole installer through runSetup against a small distribution that the fixture writes,
 * then compares the dialogs, the copied files, the marker file, the menu entries and the started
 * programs with what is expected. No dialog waits for a person: the answers are queued before
 * runSetup, in the order in which the dialogs will ask for them. A change to the order or number
 * of dialogs therefore shifts every later answer and needs the queues changed too.
 */
#include "setup_fixture.h"

#include "setup/setup_steps.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kuvix::setup::testing {
namespace {

// If stat fails, the expectation is recorded and the zeroed struct is returned, so the test goes
// on with mode 0 and time 0.
struct stat statusOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

class SetupRun : public SetupTest {
protected:
    // The program writes its record under a ".part" name and renames it when complete, because
    // ranWith reads the record as soon as "$0.ran" exists and could otherwise catch half of it.
    SetupRun()
    {
        // Records its folder, its number of arguments and the show command it was given.
        program = makeProgram("dist/Kuvix!20.exe", "printf '%s\\n' \"$PWD\" \"$#\" \"${KUVIX_SHOW_COMMAND-none}\" > "
                                                   "\"$0.ran.part\"; mv \"$0.ran.part\" \"$0.ran\"\n");
        // The literal is split because a hex escape takes every hex digit that follows, and the E
        // of "ELF" is one.
        writeDist("kuvplay", "\x7f" "ELF player");
        fs::permissions(dist("kuvplay"), fs::perms(0750));
        // A time long past, set after the content is written, shows that the copy takes over the
        // date: a copy stamped with the current time would differ.
        setModificationTime(dist("kuvplay"), 855'000'000);
        writeDist("README.TXT", "Read me.\r\n");
        writeDist("setup.txt", "The suite needs Qt 6.\r\n");
        // README.TXT has no second name after a comma, yet is expected in the install folder under
        // its own name.
        writeDist("install.inf", "Kuvix!20.exe,Kuvix!20.exe\r\nkuvplay,kuvplay\r\nREADME.TXT\r\nsetup.txt,setup.txt\r\n");
        writeDist("pm_ini.inf", "[CreateGroup(Kuvix! 2.0)]\r\n"
                                "[AddItem(\"@@Kuvix!20.exe\",Kuvix!,,0,,,\"@@\")]\r\n"
                                "@#1 [AddItem(\"@@kuvplay\",Kuvplay!,,0,,,\"@@\")]\r\n"
                                "@#2 [AddItem(\"@@kuvplay\",Spieler,,0,,,\"@@\")]\r\n");
        root.write("home/a-file", "");
    }

    std::string program;
};

TEST_F(SetupRun, installsTheSuiteCreatesItsGroupStartsItAndShowsTheReadMe)
{
    // The first path is a plain file, so it is refused and the box returns. The second does not
    // exist and No declines creating it, which brings the box back again. The third is created
    // with Yes; the last two answers start the suite and close "Setup ready."
    ui.answerInputBox("~/a-file")
        .answerMessageBox(Answer::Ok)
        .answerInputBox("~/Kuvix 2.0")
        .answerMessageBox(Answer::No)
        .answerInputBox("~/Kuvix 2.0/")
        .answerMessageBox(Answer::Yes)
        .answerMessageBox(Answer::Yes)
        .answerMessageBox(Answer::Ok);
    runSetup(desktop, state);

    const std::string folder = home("Kuvix 2.0/");
    const std::string pathBox = "Select path for Kuvix! 2.0: Please enter/edit correct pathname:";
    EXPECT_EQ(dialogs(), (std::vector<std::string>{pathBox,
                                                   "Error: Wrong pathname \n" + home("a-file"),
                                                   pathBox,
                                                   "Information: Path doesn't exist. Create it?",
                                                   pathBox,
                                                   "Information: Path doesn't exist. Create it?",
                                                   "Starting Kuvix! 2.0: Do you want to start \"Kuvix! 2.0\" right now?",
                                                   "Kuvix! 2.0: Setup ready."}));
    EXPECT_EQ(ui.shown()[0].initial, home("3d_2.0"));
    EXPECT_TRUE(ui.scriptFinished());
    EXPECT_EQ(state.setupLanguage, SetupLanguage::English);
    EXPECT_TRUE(ui.shown().back().inFront) << "\"Setup ready.\" stands in front of the programs just started";

    // The marker names the folder with its final "/", as kuvix takes it.
    EXPECT_EQ(readFile(root / "windows/Kuvix!20.inf"), folder + "\r\n");

    // Files, modes and dates in place.
    for (const char* name : {"Kuvix!20.exe", "kuvplay", "README.TXT", "setup.txt"}) {
        EXPECT_EQ(readFile(folder + name), readFile(dist(name))) << name;
        // The mask keeps the permission bits and leaves out the file type.
        EXPECT_EQ(statusOf(folder + name).st_mode & 07777, statusOf(dist(name)).st_mode & 07777) << name;
        EXPECT_EQ(statusOf(folder + name).st_mtim.tv_sec, statusOf(dist(name)).st_mtim.tv_sec) << name;
    }
    // Checked against the fixed number as well, since the comparison above would also pass if
    // source and copy had both lost the mode.
    EXPECT_EQ(statusOf(folder + "kuvplay").st_mode & 07777, 0750u);

    // The group: an entry per item of the English lines, started in the install folder.
    const std::string entries = root / "xdg-data/applications/Kuvix-2.0/";
    EXPECT_EQ(readFile(entries + "Kuvix.desktop"), "[Desktop Entry]\nType=Application\nName=Kuvix!\nExec=\"" + folder +
                                                       "Kuvix!20.exe\"\nTerminal=false\nPath=" + folder + "\n");
    EXPECT_EQ(readFile(entries + "Kuvplay.desktop"), "[Desktop Entry]\nType=Application\nName=Kuvplay!\nExec=\"" + folder +
                                                         "kuvplay\"\nTerminal=false\nPath=" + folder + "\n");
    // Its script line is marked "@#2", which is dropped when the language is English.
    EXPECT_FALSE(fs::exists(entries + "Spieler.desktop"));
    EXPECT_TRUE(fs::exists(root / "xdg-config/menus/applications-merged/Kuvix-2.0.menu"));

    // The installed program runs in its folder, without arguments; the read-me goes to the
    // text editor by its whole name.
    EXPECT_EQ(ranWith(folder + "Kuvix!20.exe"), home("Kuvix 2.0") + "\n0\nmaximised\n") << "started maximised";
    EXPECT_EQ(ranWith(root / "bin/editor"), (root / "dist") + "\n" + dist("setup.txt") + "\n");
    EXPECT_FALSE(fs::exists(dist("Kuvix!20.exe.ran"))) << "the copy ran, not the distribution's program";
}

// A second installation of the same release finds every file with its own date.
TEST_F(SetupRun, aSecondInstallationOfTheSameReleaseFindsTheFilesIdentical)
{
    fs::create_directories(home("3d_2.0"));
    // The first run copies into an empty folder and needs no file answers; the second gets four
    // more, one for each line of install.inf. The folder exists beforehand, so neither run asks to
    // create it.
    for (int run = 0; run < 2; ++run) {
        ui.answerInputBox(home("3d_2.0"));
        for (int file = 0; run == 1 && file < 4; ++file) {
            ui.answerMessageBox(Answer::Yes);
        }
        ui.answerMessageBox(Answer::No).answerMessageBox(Answer::Ok);
        SetupState fresh;
        runSetup(desktop, fresh);
    }
    std::vector<std::string> questions;
    for (const std::string& dialog : dialogs()) {
        if (dialog.starts_with("Info: ")) {
            // Cuts the six characters of "Info: " and stops before the first line break: with the
            // break at index 40, substr(6, 34) leaves the question without the file details. Both
            // runs share one ui, so four matches in total also mean that the first run asked
            // nothing.
            questions.push_back(dialog.substr(6, dialog.find('\n') - 6));
        }
    }
    EXPECT_EQ(questions, std::vector<std::string>(4, "Probably identical release of file"));
    EXPECT_TRUE(ui.scriptFinished());
}

// Setup started from the installation folder copies every file onto itself.
TEST_F(SetupRun, runFromTheInstallationFolderItKeepsEveryFile)
{
    ui.answerInputBox(dist(""));
    for (int file = 0; file < 4; ++file) {
        ui.answerMessageBox(Answer::Yes);
    }
    ui.answerMessageBox(Answer::No).answerMessageBox(Answer::Ok);
    runSetup(desktop, state);
    // Opening the target for writing would empty the source when both are the same file, so the
    // contents are compared with the original text.
    EXPECT_EQ(readFile(dist("README.TXT")), "Read me.\r\n");
    EXPECT_EQ(readFile(dist("kuvplay")), "\x7f" "ELF player");
    EXPECT_TRUE(ui.scriptFinished());
}

TEST_F(SetupRun, withoutTheScriptTheStepCanBeRepeatedOrTheInstallationEnded)
{
    fs::remove(dist("install.inf"));
    ui.answerInputBox(home("3d_2.0"))
        .answerMessageBox(Answer::Yes) // create the folder
        .answerMessageBox(Answer::Ok)  // the script is missing
        .answerMessageBox(Answer::No)  // do not abort: step 3 again
        .answerMessageBox(Answer::Ok)
        .answerMessageBox(Answer::Yes) // abort
        .answerMessageBox(Answer::Ok);
    runSetup(desktop, state);
    const std::string missing = "Error: Installation file\n" + dist("install.inf") + "\nnot found.";
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"Select path for Kuvix! 2.0: Please enter/edit correct pathname:",
                                                   "Information: Path doesn't exist. Create it?", missing,
                                                   "Cancel: Abort setup?", missing, "Cancel: Abort setup?",
                                                   "Kuvix! 2.0: Setup ready."}));
    // The path was entered without a final "/". The marker is there although no file was copied,
    // so it is written before the script is looked for.
    EXPECT_EQ(readFile(root / "windows/Kuvix!20.inf"), home("3d_2.0/") + "\r\n") << "the marker stays, with one final /";
    EXPECT_FALSE(fs::exists(root / "bin/editor.ran")) << "no read-me after an abort";
}

// Cancelling the path box, or closing the setup window, leads to the abort question once
// the running step is over.
TEST_F(SetupRun, aCancelledPathOrAClosedWindowAsksWhetherToAbort)
{
    ui.answerInputBox("").answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    runSetup(desktop, state);
    EXPECT_EQ(dialogs()[1], "Cancel: Abort setup?");
    EXPECT_EQ(dialogs().size(), 3u);

    win::ScriptedUi second;
    // Built afresh rather than with answeredBy, which would hand over the window of the first run.
    SetupDesktop other{app, second};
    other.clock = desktop.clock;
    // Queued before runSetup, and the desktop is captured by reference, so the window is looked up
    // when the callback runs and not here, where none is open yet.
    win::whenIdle(app, [&other] { win::requestClose(other.window); });
    fs::create_directories(home("3d_2.0"));
    second.answerInputBox(home("3d_2.0")).answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    SetupState closed;
    runSetup(other, closed);
    // Stops the test here if a dialog is missing, before shown() is indexed.
    ASSERT_EQ(second.shown().size(), 3u);
    EXPECT_EQ(second.shown()[1].text, "Abort setup?");
    EXPECT_EQ(closed.step, 3) << "the step that ran when the window was closed ended first";
}

} // namespace
} // namespace kuvix::setup::testing
