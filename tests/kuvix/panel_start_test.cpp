/*
 * Takes kuvix through its start, from settings file and start file to the visible panel, and
 * through its end, where the settings are written. A test writes 3d_ini.dat if it needs one, calls
 * start() and compares the scene, the settings and the panel's texts. It then finishes with
 * runToEnd(), which includes the shut-down, or with destroyPanel(), which only takes the panel
 * down. Tests that start several times call restartProgram() before each start, so no values are
 * carried over in memory; the folder stays the same, and files in it pass from round to round
 * unless rewritten or removed.
 */
#include "panel_fixture.h"

#include "platform/win/end_signals.h"
#include "platform/win/start_show.h"
#include "viewer/control_panel.h"
#include "viewer/panel_layout.h"
#include "tests/support/deadline.h"

#include <csignal>
#include <sys/stat.h>

namespace kuvix::viewer::testing {
namespace {

class StartUp : public PanelTest {
protected:
    StartUp()
    {
        // The help files are there, so that no start says one is missing.
        writeFile(folder / "Kuvix!d.hlp", "<p>Hilfe</p>");
        writeFile(folder / "Kuvix!e.hlp", "<p>Help</p>");
    }
    // Reads the file afresh at each call, so it shows the state on disk at that moment.
    std::vector<std::string> settingsLines() const { return linesOf(readFile(folder / "3d_ini.dat")); }
};

// There is no settings file in the folder, so what is checked here are the program's defaults and
// the object it starts with.
TEST_F(StartUp, firstStartShowsTheStartObjectWithTheDefaultOptions)
{
    start();
    EXPECT_EQ(program->settings.optionFlags, 0x36au);
    EXPECT_EQ(program->paths.programDir, folder.string() + "/");
    EXPECT_EQ(program->scene.pointCount, 53);
    EXPECT_EQ(program->scene.lineCount, 22);
    EXPECT_EQ(text(control::currentFile), "Current file: 3DLOGO.3DL");
    EXPECT_EQ(text(control::objects), "object(s) #1");
    EXPECT_EQ(text(control::points), "points #53");
    EXPECT_EQ(text(control::lines), "lines #22");
    EXPECT_EQ(text(control::planes), "planes #0");
    EXPECT_EQ(win::windowText(panel()), "Kuvix! 2.0");
    const win::Size screen = win::screenSize(app);
    // The panel is centred, but its top never goes above the screen. A screen of 1024 x 768 gives
    // 215 and 169; with a height of 400 the result would be -15 and is held at 0.
    EXPECT_EQ(win::windowRect(panel()),
              (win::Rect{(screen.width - 594) / 2, std::max((screen.height - 430) / 2, 0), 594, 430}));
    EXPECT_TRUE(win::isWindowVisible(panel()));
    EXPECT_TRUE(win::isControlEnabled(panel(), control::editor)) << "the editor opens from the panel";
    EXPECT_FALSE(win::isControlEnabled(panel(), control::card));
    EXPECT_EQ(win::focusedControl(panel()), control::viewTab) << "the first control that takes the focus";
    EXPECT_TRUE(messages().empty());
    thenQuit();
    runToEnd();
}

// Started maximised (setup's start offer), the panel is shown maximised although it is a
// fixed window; once it leaves that state it is fixed at its own size again. The program
// takes the show command from its environment and does not hand it on.
TEST_F(StartUp, startedMaximisedThePanelIsShownMaximised)
{
    ::setenv(win::showCommandVariable, "maximised", 1);
    // Has to come before start(), which shows the panel in the state taken here.
    win::takeStartShowState(app);
    EXPECT_EQ(std::getenv(win::showCommandVariable), nullptr);
    start();
    const win::Size screen = win::screenSize(app);
    // Starts with a state the test does not expect, so a step that never ran cannot pass for a
    // maximised panel.
    win::ShowState shown = win::ShowState::Hidden;
    win::Size maximised{};
    win::Rect normal{};
    // The maximised size is read before the panel is put back to normal, and the normal size in a
    // step of its own afterwards.
    then([&] {
        shown = win::showState(panel());
        maximised = win::clientSize(panel());
        win::showWindow(panel(), win::ShowState::Normal);
    });
    then([&] { normal = win::windowRect(panel()); });
    thenQuit();
    runToEnd();
    EXPECT_EQ(shown, win::ShowState::Maximised);
    EXPECT_GT(maximised.width, 594) << "on a screen of " << screen.width << " x " << screen.height;
    EXPECT_GT(maximised.height, 430);
    EXPECT_EQ((win::Size{normal.width, normal.height}), (win::Size{594, 430}));
}

// Ends one run with the quit button and one with a close request and expects the same settings
// file from both.
TEST_F(StartUp, quitButtonAndCloseRequestBothWriteTheSettings)
{
    for (const bool byButton : {true, false}) {
        // The second round must not find the file of the first, or it could pass without writing
        // anything.
        std::filesystem::remove(folder / "3d_ini.dat");
        restartProgram();
        start();
        // The distance differs from the default 350, so the eighth line shows that the file holds
        // the value at the end of the run.
        program->view.distance = 350.25;
        if (byButton)
            then([this] { win::clickControl(panel(), control::quit); });
        else
            thenQuit();
        runToEnd();
        const std::vector<std::string> lines = settingsLines();
        ASSERT_EQ(lines.size(), 45u) << (byButton ? "quit button" : "close request");
        // 874 is the default 0x36a in decimal.
        EXPECT_EQ(lines[0], "874");
        EXPECT_EQ(lines[7], "350.25");
        EXPECT_EQ(lines[44], "3DLOGO.3DL");
        EXPECT_EQ(program->panel.window, nullptr);
    }
}

// SIGINT (Ctrl+C in a terminal; SIGTERM alike) ends kuvix as closing the panel does, also while one of its
// dialogs runs a loop of its own: the dialog is closed, the panel too, the settings written.
TEST_F(StartUp, aSignalToEndClosesTheDialogAndThePanelAndWritesTheSettings)
{
    // Has to be in place before the signal is raised; by default SIGINT would end the whole test
    // process.
    win::endOnSignals(app);
    start();
    program->view.distance = 123.5;
    then([this] { win::clickControl(panel(), control::info); });
    // Raised while the information dialog is open. No quit is queued, so the main loop ends
    // through the signal alone.
    then([] { std::raise(SIGINT); });
    runToEnd();
    const std::vector<std::string> lines = settingsLines();
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[7], "123.5");
    EXPECT_EQ(program->panel.window, nullptr);
    EXPECT_TRUE(win::endRequested(app));
}

// One row of the table below: a file, its content and what the start makes of it. Rows are filled
// by position.
struct StartFileCase {
    const char* what;
    const char* name;
    std::string_view content;
    int points;
    int planes;
    int boxes; // messages the load shows
};

// Each row puts its file name into the settings and starts anew. The one PLG row expects a
// message; the 3DL rows expect none.
TEST_F(StartUp, theFileNamedInTheSettingsIsReadAs3dlOrImportedAsPlg)
{
    // The same object with a block of saved views in front, so the first line is OPTIONS.
    const std::string withSavedView =
        "OPTIONS\r\nVorne,0,350,-1,0,0,0,10,0,100,500,500\r\nENDOPTIONS\r\n" + std::string(smallObject);
    const StartFileCase cases[] = {
        {"first line BEGIN, ending DAT", "haus.dat", smallObject, 4, 1, 0},
        {"ending 3DL", "haus.3DL", smallObject, 4, 1, 0},
        {"ending TXT", "HAUS.TXT", smallObject, 4, 1, 0},
        {"first line not BEGIN, ending DAT: PLG", "pyramide.dat", smallPlg, 4, 1, 1},
        {"ending plg in lower case, first line BEGIN: 3DL by the first line", "haus.plg", smallObject, 4, 1, 0},
        {"a saved view in front opens a 3DL file whatever the ending", "haus.3dl", withSavedView, 4, 1, 0},
    };
    for (const StartFileCase& c : cases) {
        writeFile(folder / c.name, c.content);
        writeFile(folder / "3d_ini.dat", settingsFile(0x36a, c.name));
        restartProgram();
        // The file is loaded inside start(), so the answers have to be waiting before it.
        for (int i = 0; i < c.boxes; ++i)
            ui.answerMessageBox(Answer::Ok);
        start();
        EXPECT_TRUE(ui.scriptFinished()) << c.what;
        EXPECT_EQ(program->scene.pointCount, c.points) << c.what;
        EXPECT_EQ(program->scene.planeCount, c.planes) << c.what;
        EXPECT_TRUE(program->scene.showPlanes) << c.what;
        EXPECT_EQ(program->settings.currentFileName, c.name) << c.what;
        EXPECT_EQ(text(control::currentFile), std::string("Current file: ") + c.name) << c.what;
        // Takes down this round's panel before restartProgram() replaces the program it belongs
        // to.
        destroyPanel(*program);
    }
}

TEST_F(StartUp, aNameWithoutADotIsAlways3dl)
{
    // A PLG text read as 3DL gives no drawable object, so the start object is shown; it is
    // not imported.
    writeFile(folder / "pyramide", smallPlg);
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a, "pyramide"));
    start();
    // An import would have given 4 points and 1 plane. Instead there are the 53 points and no
    // plane of the start object, while the settings keep the file's name.
    EXPECT_EQ(program->scene.planeCount, 0);
    EXPECT_EQ(program->scene.pointCount, 53);
    EXPECT_EQ(program->settings.currentFileName, "pyramide");
    destroyPanel(*program);
}

// The name from the settings is shown and written back at the end, although nothing could be
// loaded from it.
TEST_F(StartUp, aMissingStartFileGivesTheStartObjectAndKeepsItsName)
{
    // Clears the bit 0x20 of the planes option, which turns 874 into 842. The same number has to
    // come back in the first line at the end.
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a & ~0x20u, "weg.3DL"));
    start();
    EXPECT_EQ(program->scene.pointCount, 53);
    EXPECT_FALSE(program->scene.showPlanes);
    EXPECT_EQ(text(control::currentFile), "Current file: weg.3DL");
    thenQuit();
    runToEnd();
    EXPECT_EQ(settingsLines().back(), "weg.3DL");
    EXPECT_EQ(settingsLines().front(), std::to_string(0x36a & ~0x20u));
}

// A start file or settings file that is a FIFO nobody writes to, or a device without end,
// is refused at once: the start object, and the settings' defaults where they could not be
// read.
TEST_F(StartUp, aFifoOrDeviceAsStartFileOrSettingsFileIsRefusedAtOnce)
{
    // Opening a FIFO for reading normally waits until someone opens it for writing, and /dev/zero
    // never comes to an end, so a plain read of either would hang the test.
    const kuvix::testing::Deadline deadline(30);
    const std::string pipe = (folder / "pipe.3DL").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Messages add up over the rounds, so the expected list grows along with them.
    std::vector<std::string> said;
    for (const std::string& name : {pipe, std::string("/dev/zero")}) {
        writeFile(folder / "3d_ini.dat", settingsFile(0x36a, name));
        restartProgram();
        ui.answerMessageBox(Answer::Ok);
        start();
        EXPECT_EQ(program->scene.pointCount, 53) << name;
        said.push_back("Error: Error while loading " + name);
        EXPECT_EQ(messages(), said) << name;
        destroyPanel(*program);
    }
    // mkfifo fails if the name is taken, so the ordinary settings file has to go first.
    std::filesystem::remove(folder / "3d_ini.dat");
    ASSERT_EQ(::mkfifo((folder / "3d_ini.dat").c_str(), 0600), 0);
    restartProgram();
    start();
    // With the settings unreadable, the file name is the default one and not the one from the
    // round before.
    EXPECT_EQ(program->settings.currentFileName, "3DLOGO.3DL");
    EXPECT_EQ(program->scene.pointCount, 53);
    destroyPanel(*program);
}

// The file does hold a plane, and it is counted, but with the bit 0x20 cleared it is not shown.
TEST_F(StartUp, planesAreShownOnlyWithThePlanesOptionAndAPlane)
{
    writeFile(folder / "haus.3DL", smallObject);
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a & ~0x20u, "haus.3DL"));
    start();
    EXPECT_EQ(program->scene.planeCount, 1);
    EXPECT_FALSE(program->scene.showPlanes);
    destroyPanel(*program);
}

// The settings name noname.txt as the start file. Ending the program writes the object back to it
// as well as the settings.
TEST_F(StartUp, quittingWithTheTransferFileWritesItAgain)
{
    writeFile(folder / "noname.txt", smallObject);
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a, "noname.txt"));
    start();
    EXPECT_EQ(program->scene.pointCount, 4);
    thenQuit();
    runToEnd();
    const std::vector<std::string> written = linesOf(readFile(folder / "noname.txt"));
    // front() needs at least one line, so an empty file has to stop the test here.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "BEGINOBJECT,STANDARD") << "written anew by the program";
    EXPECT_EQ(settingsLines().back(), "noname.txt");
}

} // namespace
} // namespace kuvix::viewer::testing
