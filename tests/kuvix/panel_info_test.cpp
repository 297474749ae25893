/*
 * Drives the information dialog of a running kuvix: its texts, the language switch, the choice of
 * help file at start and the printing of the information text. A test lays its files in the folder
 * and scripts the answers a start needs, then calls start(). Steps queued with then() run in order
 * once runToEnd() enters the main loop, so a click in the dialog has to be queued after the click
 * that opens it. What a step sees of the windows goes into local variables and is compared after
 * the loop, when the windows are gone.
 */
#include "panel_fixture.h"

#include "win/help_viewer.h"
#include "viewer/control_panel.h"
#include "viewer/info_dialog.h"
#include "viewer/panel_layout.h"

#include <chrono>
#include <thread>

namespace kuvix::viewer::testing {
namespace {

// The helpers only queue a step; nothing is clicked or closed until the main loop runs.
class InfoAndLanguage : public PanelTest {
protected:
    // panel() is looked up when the step runs, not when it is queued, so the click also reaches a
    // panel that a language switch has built anew.
    void click(int id)
    {
        then([this, id] { win::clickControl(panel(), id); });
    }
    // The dialog does not exist yet when the step is queued, so its pointer is read inside the
    // step. An earlier step has to have opened it.
    void clickInDialog(int id)
    {
        then([this, id] { win::clickControl(program->panel.dialog, id); });
    }
    void closeDialog()
    {
        then([this] { win::requestClose(program->panel.dialog); });
    }
    // To be called before start(). With one of the two files missing, start-up may show a message
    // and change the language, as the two tests on missing help files show.
    void bothHelpFiles()
    {
        writeFile(folder / "Kuvix!d.hlp", "<p>Hilfe</p>");
        writeFile(folder / "Kuvix!e.hlp", "<p>Help</p>");
    }
};

// Opens the dialog twice and removes the information file in between, so the second opening shows
// that the text is read afresh each time.
TEST_F(InfoAndLanguage, theDialogShowsVersionAndInformationTextOrSaysThereIsNone)
{
    bothHelpFiles();
    writeFile(folder / "infoengl.txt", "Line one\nLine two\n");
    start();
    std::vector<std::string> seen;
    click(control::info);
    // The entries go into seen in the order of the expected list. The panel has to be asked here,
    // as it is disabled only while the dialog is open.
    then([&] {
        win::Window* dialog = program->panel.dialog;
        seen = {win::windowText(dialog), win::controlText(dialog, info::versionText),
                win::controlText(dialog, info::text), win::isChecked(dialog, info::english) ? "English" : "Deutsch",
                win::isWindowEnabled(panel()) ? "panel enabled" : "panel disabled"};
        std::filesystem::remove(folder / "infoengl.txt");
        win::clickControl(dialog, info::close);
    });
    click(control::info);
    then([&] {
        seen.push_back(win::controlText(program->panel.dialog, info::text));
        win::requestClose(program->panel.dialog);
    });
    thenQuit();
    runToEnd();
    // The file has bare line feeds, while the dialog's text has a carriage return before each of
    // them.
    const std::vector<std::string> expected{"Kuvix!",
                                            "Version 2.0e, last update 20.05.1997 11:21:00",
                                            "Line one\r\nLine two\r\n",
                                            "English",
                                            "panel disabled",
                                            "No additional information available."};
    EXPECT_EQ(seen, expected);
}

// Starts in English with a loaded file, switches to German inside the dialog and looks at both
// windows and at the settings file before anything is closed.
TEST_F(InfoAndLanguage, switchingTheLanguageRebuildsThePanelOnPageViewAndReloadsTheFile)
{
    bothHelpFiles();
    writeFile(folder / "haus.3DL", smallObject);
    // 0x36a does not contain the bit 0x10 for German, so the start is in English.
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a, "haus.3DL"));
    start();
    std::vector<std::string> seen;
    // Leaves page View first; otherwise page 10 after the switch would not show that the panel was
    // built anew.
    click(control::markTab);
    click(control::info);
    then([&] {
        // A change since the last load, which the switch replaces by the file's content.
        program->scene.pointCount = 3;
        win::clickControl(program->panel.dialog, info::german);
    });
    // The dialog is fetched again, since the switch replaced the window that the previous step
    // clicked in. The settings file is read here, before the shut-down, so its first line is what
    // the switch wrote: 0x36a | 0x10, which is 890.
    then([&] {
        win::Window* dialog = program->panel.dialog;
        seen = {win::controlText(dialog, info::close), win::controlText(dialog, info::versionText),
                win::controlText(panel(), control::load), text(control::currentFile), text(control::points),
                std::to_string(program->panel.currentPage), win::isControlVisible(panel(), 216) ? "View" : "other",
                win::isWindowEnabled(panel()) ? "panel enabled" : "panel disabled",
                linesOf(readFile(folder / "3d_ini.dat")).front()};
        win::clickControl(dialog, info::close);
    });
    thenQuit();
    runToEnd();
    const std::vector<std::string> expected{"&Schließen",
                                            "Version 2.0d, letztes Update 20.05.1997 11:21:00",
                                            "&Laden",
                                            "Aktuelle Datei: haus.3DL",
                                            "Eckpunkte: 4",
                                            "10",
                                            "View",
                                            "panel disabled",
                                            std::to_string(0x36a | 0x10)};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(program->settings.has(option::german));
}

// English is in force already, and english is clicked again. The panel leaves the options page 12
// and comes back on page 10, which only a rebuilt panel does.
TEST_F(InfoAndLanguage, choosingTheLanguageInForceStillRebuildsBothWindows)
{
    bothHelpFiles();
    start();
    int pageBefore = 0;
    int pageAfter = 0;
    click(control::optionsTab);
    click(control::info);
    then([&] {
        pageBefore = program->panel.currentPage;
        std::filesystem::remove(folder / "3d_ini.dat");
        win::clickControl(program->panel.dialog, info::english);
    });
    then([&] {
        // Control 216 belongs to page View. If it is hidden, -1 is recorded, so a page number that
        // does not match the visible controls fails the comparison.
        pageAfter = win::isControlVisible(panel(), 216) ? program->panel.currentPage : -1;
        win::requestClose(program->panel.dialog);
    });
    thenQuit();
    runToEnd();
    EXPECT_EQ(pageBefore, 12);
    EXPECT_EQ(pageAfter, 10) << "a new panel on page View";
    EXPECT_TRUE(std::filesystem::exists(folder / "3d_ini.dat")) << "written by the switch";
}

// The settings ask for German, but only the English help file is there.
TEST_F(InfoAndLanguage, aMissingHelpFileIsReportedAtStartAndTheOtherLanguagesFileShown)
{
    writeFile(folder / "Kuvix!e.hlp", "<html><body><p>English help text</p></body></html>");
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a | 0x10, "3DLOGO.3DL"));
    // The message comes up during start(), so its answer has to be scripted before that call.
    ui.answerMessageBox(Answer::Ok);
    start();
    EXPECT_EQ(program->names.helpFileName, "Kuvix!e.hlp");
    click(control::help);
    std::string helpText;
    // Read while the main loop still runs, before the queued quit closes the panel.
    then([&] { helpText = win::helpViewerText(app); });
    thenQuit();
    runToEnd();
    const std::vector<std::string> expected{
        "Meldung: Die deutsche Version der Hilfedatei ist nicht verfügbar. Die englische Version wird eingestellt."};
    EXPECT_EQ(messages(), expected);
    EXPECT_NE(helpText.find("English help text"), std::string::npos) << helpText;
}

// Without a settings file the start is in English, and here only the German help file exists.
TEST_F(InfoAndLanguage, missingEnglishHelpFallsBackToGerman)
{
    writeFile(folder / "Kuvix!d.hlp", "<p>Hilfe</p>");
    ui.answerMessageBox(Answer::Ok);
    start();
    EXPECT_EQ(program->names.helpFileName, "Kuvix!d.hlp");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Warning: English version of helpfine not available. Selecting German version."});
    // No main loop runs in this test, so the panel is taken down directly.
    destroyPanel(*program);
}

// A shell script stands in for the editor. It writes its first argument to a file named after
// itself with .called added, which shows both that it was started and with which path.
TEST_F(InfoAndLanguage, printingAsksFirstAndHandsTheTextToTheEditor)
{
    bothHelpFiles();
    writeFile(folder / "infoengl.txt", "Info");
    const fs::path notepad = folder / "fake-notepad";
    writeFile(notepad, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.called\"\n");
    // Without the execute permission the script could not be started.
    fs::permissions(notepad, fs::perms::owner_all);
    ::setenv("KUVIX_TEXT_EDITOR", notepad.c_str(), 1);
    start();
    // The answers are used in this order: the first print is cancelled, the second confirmed.
    ui.answerMessageBox(Answer::Cancel).answerMessageBox(Answer::Ok);
    click(control::info);
    clickInDialog(info::print);
    then([&] {
        EXPECT_FALSE(fs::exists(notepad.string() + ".called")) << "cancelled: nothing started";
        win::clickControl(program->panel.dialog, info::print);
    });
    closeDialog();
    thenQuit();
    runToEnd();
    ::unsetenv("KUVIX_TEXT_EDITOR");
    const fs::path mark = notepad.string() + ".called";
    // The script runs as a process of its own and may finish after kuvix does, hence up to 500
    // waits of 10 ms, about 5 seconds. The size is checked too, because the shell creates the file
    // before printf fills it.
    for (int tries = 0; tries < 500 && (!fs::exists(mark) || fs::file_size(mark) == 0); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile(mark), folder.string() + "/infoengl.txt");
    // Both clicks asked, the cancelled one as well. The assertion also protects the index below.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].title, "Print");
    EXPECT_EQ(ui.shown()[0].buttons, Buttons::OkCancel);
}

// No information file is written at all, so print gives a single message, in German because of the
// 0x10 bit, instead of the question.
TEST_F(InfoAndLanguage, printingWithoutAnInformationTextSaysSo)
{
    bothHelpFiles();
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a | 0x10, "3DLOGO.3DL"));
    start();
    ui.answerMessageBox(Answer::Ok);
    click(control::info);
    clickInDialog(info::print);
    closeDialog();
    thenQuit();
    runToEnd();
    EXPECT_EQ(messages(), std::vector<std::string>{"Information: Kein Infotext verfügbar."});
}

} // namespace
} // namespace kuvix::viewer::testing
