// Files that reach the panel from outside its load dialog: the one named on the command
// line, files dropped on the panel, and the recent-files list, all read as the load
// button reads a chosen file.
#include "panel_fixture.h"

#include "viewer/control_panel.h"
#include "viewer/panel_layout.h"
#include "viewer/recent_files_file.h"

namespace kuvix::viewer::testing {
namespace {

// Reads the recent-files list and the settings back from disk, so the tests check what a later
// start would find.
class Opening : public PanelTest {
protected:
    // Both help files are in place before any start, so no message about a missing one uses up an
    // answer scripted for a load.
    Opening()
    {
        writeFile(folder / "Kuvix!d.hlp", "<p>Hilfe</p>");
        writeFile(folder / "Kuvix!e.hlp", "<p>Help</p>");
    }
    // Differs from start() by the last argument, the file given on the command line.
    void startWith(const std::string& file) { spine::startUp(*kuvix, folder.string(), "", file); }
    std::vector<std::string> recentOnDisk() const
    {
        return readRecentFiles((folder / recentFilesName).string()).paths;
    }
    std::vector<std::string> settingsLines() const { return linesOf(readFile(folder / "3d_ini.dat")); }
};

// One row of the table below. Rows are filled by position, so the order of the fields matters.
struct GivenFileCase {
    const char* what;
    const char* name;            // given on the command line, in the test's folder
    std::string_view content;    // empty: no such file
    int points;
    int planes;
    int boxes;                   // messages the load shows
    const char* current;         // the current file afterwards
    bool remembered;             // the file heads the recent-files list
};

// alt.3DL holds the same object as the given files in 3DL form, so the counts are alike and the
// current file name tells which one was loaded.
TEST_F(Opening, aFileGivenAtStartIsLoadedInsteadOfTheOneTheSettingsName)
{
    writeFile(folder / "alt.3DL", smallObject);
    const GivenFileCase cases[] = {
        {"3DL by its ending", "haus.3DL", smallObject, 4, 1, 0, "haus.3DL", true},
        {"PLG by its ending, imported", "pyramide.PLG", smallPlg, 4, 1, 1, "pyramide.PLG", true},
        {"no ending: 3DL by its first line", "objekt", smallObject, 4, 1, 0, "objekt", true},
        {"a missing file is said, and the settings' file loads", "weg.3DL", "", 4, 1, 1, "alt.3DL", false},
    };
    for (const GivenFileCase& c : cases) {
        // Without this, the path remembered in the round before would still be in the list.
        fs::remove(folder / recentFilesName);
        writeFile(folder / "3d_ini.dat", settingsFile(0x36a, "alt.3DL"));
        if (!c.content.empty())
            writeFile(folder / c.name, c.content);
        restartProgram();
        // The load happens inside startWith(), so its messages need their answers beforehand: one
        // for the PLG import, one for the missing file, none for the others.
        for (int i = 0; i < c.boxes; ++i)
            ui.answerMessageBox(Answer::Ok);
        startWith(c.name);
        // Finds an answer left over, that is, a load that showed fewer messages than the row says.
        EXPECT_TRUE(ui.scriptFinished()) << c.what;
        EXPECT_EQ(program->scene.pointCount, c.points) << c.what;
        EXPECT_EQ(program->scene.planeCount, c.planes) << c.what;
        EXPECT_EQ(program->settings.currentFileName, c.current) << c.what;
        EXPECT_EQ(text(control::currentFile), std::string("Current file: ") + c.current) << c.what;
        // The list holds the full path, while the current file name stays as it was given.
        const std::vector<std::string> recent = recentOnDisk();
        if (c.remembered)
            EXPECT_EQ(recent, (std::vector<std::string>{(folder / c.name).string()})) << c.what;
        else
            EXPECT_TRUE(recent.empty()) << c.what;
        // The panel goes before the next round replaces the kuvix that owns it.
        destroyPanel(*program);
    }
    // The missing file is the last row, so its message is the last one shown.
    EXPECT_EQ(messages().back(), "Error: The file 'weg.3DL' does not exist.");
}

// The start object has 53 points and both dropped files have 4, so the counts show that a load
// took place. The one scripted answer is for the import of the PLG file.
TEST_F(Opening, aFileDroppedOnThePanelLoadsAndIsKeptAtTheEnd)
{
    writeFile(folder / "haus.3DL", smallObject);
    writeFile(folder / "pyramide.PLG", smallPlg);
    start();
    ASSERT_EQ(program->scene.pointCount, 53);
    // Two files at once: the panel shows one, the first.
    ui.answerMessageBox(Answer::Ok);
    then([this] { win::dropFiles(panel(), {(folder / "pyramide.PLG").string(), (folder / "haus.3DL").string()}); });
    then([this] {
        EXPECT_EQ(program->scene.planeCount, 1);
        EXPECT_EQ(text(control::currentFile), "Current file: " + (folder / "pyramide.PLG").string());
        EXPECT_TRUE(win::isWindowEnabled(panel()));
        win::dropFiles(panel(), {(folder / "haus.3DL").string()});
    });
    thenQuit();
    runToEnd();
    EXPECT_TRUE(ui.scriptFinished());
    EXPECT_EQ(program->scene.pointCount, 4);
    // The newest file is first: haus.3DL was dropped second and so stands before pyramide.PLG.
    EXPECT_EQ(recentOnDisk(), (std::vector<std::string>{(folder / "haus.3DL").string(), (folder / "pyramide.PLG").string()}));
    // The settings keep their 45 lines; the last names the dropped file.
    const std::vector<std::string> lines = settingsLines();
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines.back(), (folder / "haus.3DL").string());
}

// The button is pressed three times over a list of three files, of which the middle one, weg.3DL,
// is never written to disk.
TEST_F(Opening, theRecentFilesButtonLoadsTheChosenFileAndPutsItFirst)
{
    const std::string haus = (folder / "haus.3DL").string();
    const std::string weg = (folder / "weg.3DL").string();
    const std::string tisch = (folder / "tisch.3DL").string();
    writeFile(haus, smallObject);
    writeFile(tisch, smallObject);
    // A name without a folder is enough here, because the test's folder is the current one. The
    // list has to be on disk before start().
    ASSERT_FALSE(writeRecentFiles(recentFilesName, RecentFiles{{haus, weg, tisch}}));
    start();
    // Closed without a choice; a file deleted since; then one that is there.
    ui.answerPopupMenu(std::nullopt).answerPopupMenu(1).answerMessageBox(Answer::Ok).answerPopupMenu(1);
    // Menu answers count from 0. The first 1 picks weg, the second of three entries. Once weg has
    // left the list, the same 1 picks tisch.
    then([this] { win::clickControl(panel(), control::recent); });
    then([this] {
        EXPECT_EQ(program->scene.pointCount, 53) << "no choice, nothing loaded";
        win::clickControl(panel(), control::recent);
    });
    then([this] {
        EXPECT_EQ(program->settings.currentFileName, "3DLOGO.3DL") << "a file that is gone changes nothing";
        win::clickControl(panel(), control::recent);
    });
    thenQuit();
    runToEnd();
    EXPECT_TRUE(ui.scriptFinished());
    const auto& shown = ui.shown();
    // Three menus and one message make four. The message comes third, after the menu that chose
    // the missing file, so index 3 is the last menu.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, win::ShownDialog::Kind::PopupMenu);
    EXPECT_EQ(shown[0].text, "&1 " + haus + "|&2 " + weg + "|&3 " + tisch);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Error: The file '" + weg + "' does not exist."}));
    EXPECT_EQ(shown[3].text, "&1 " + haus + "|&2 " + tisch) << "the file that is gone left the list";
    EXPECT_EQ(program->settings.currentFileName, tisch);
    EXPECT_EQ(program->scene.pointCount, 4);
    // tisch was loaded last and moves to the front, haus moves down, and weg stays out on disk as
    // well.
    EXPECT_EQ(recentOnDisk(), (std::vector<std::string>{tisch, haus}));
}

// Runs once with 0x36a, which is English, and once with the bit 0x10 added, which is German. No
// recent-files list is written, so the menu holds only its note that there is nothing to choose.
TEST_F(Opening, theRecentFilesButtonHasItsTextInBothLanguages)
{
    for (const std::uint32_t flags : {0x36au, 0x36au | 0x10u}) {
        writeFile(folder / "3d_ini.dat", settingsFile(flags, "3DLOGO.3DL"));
        restartProgram();
        start();
        const bool german = (flags & 0x10u) != 0;
        EXPECT_EQ(text(control::recent), german ? "Zuletzt geladen..." : "Recent files...");
        ui.answerPopupMenu(std::nullopt);
        win::clickControl(panel(), control::recent);
        // Nothing closes the panel in this test, so runToEnd() would not come back. The loop
        // handles the messages that are waiting, the click among them, and stops when there are
        // none.
        win::Message message;
        while (win::peekMessage(app, message))
            spine::dispatchMessage(*kuvix, message);
        ASSERT_FALSE(ui.shown().empty());
        EXPECT_EQ(ui.shown().back().text, german ? "-Noch keine Datei geladen" : "-No file loaded yet");
        destroyPanel(*program);
    }
}

} // namespace
} // namespace kuvix::viewer::testing
