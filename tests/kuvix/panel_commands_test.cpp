/*
 * Runs the control panel through scripted sessions and checks the dialogs, captions, scene and
 * files that result. A test first writes its input files, calls start(), and queues dialog answers
 * and panel steps; runToEnd() then plays them, and most assertions follow. Because the queued
 * steps capture locals by reference, those locals must live until runToEnd() returns. Values that
 * need a live panel are copied out inside a step. External editors are replaced by small shell
 * scripts that leave a marker file.
 */
#include "panel_fixture.h"

#include "viewer/control_panel.h"
#include "viewer/panel_layout.h"

#include <chrono>
#include <thread>

namespace kuvix::viewer::testing {
namespace {

class PanelCommands : public PanelTest {
protected:
    PanelCommands()
    {
        writeFile(folder / "Kuvix!d.hlp", "<p>Hilfe</p>");
        writeFile(folder / "Kuvix!e.hlp", "<p>Help</p>");
    }
    // Environment variables belong to the process, not the fixture. Left set, they would hand one
    // test's editor to the next test in the same run.
    ~PanelCommands() override
    {
        ::unsetenv("KUVIX_TEXT_EDITOR");
        ::unsetenv("KUVIX_WORD_PROCESSOR");
    }
    // The id is captured by value because the step runs after this method has returned.
    void click(int id)
    {
        then([this, id] { win::clickControl(panel(), id); });
    }

    // A stand-in for a desktop program: it writes the file it was given into a marker file.
    fs::path fakeEditor(const char* name)
    {
        const fs::path script = folder / name;
        // The marker lands beside the script, since $0 is the path it was started by. printf adds
        // no newline, so the marker can be compared with the path exactly.
        writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.called\"\n");
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    // The editor runs on its own; wait until it has left its mark, or give up.
    static std::string markOf(const fs::path& script)
    {
        // Waiting has two stages because the shell creates the marker through redirection before
        // printf fills it. The first loop allows about 5 seconds (500 times 10 ms) for the file to
        // appear, the second about 1 second for it to become non-empty. A marker that stays empty
        // is returned as an empty string, distinct from the "<not started>" result.
        const fs::path mark = script.string() + ".called";
        for (int tries = 0; tries < 500 && !fs::exists(mark); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int tries = 0; tries < 100 && fs::exists(mark) && fs::file_size(mark) == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(mark) ? readFile(mark) : "<not started>";
    }
};

TEST_F(PanelCommands, loadAsksForTheFileAndShowsItsCounts)
{
    writeFile(folder / "haus.3DL", smallObject);
    start();
    ui.answerFileDialog((folder / "haus.3DL").string());
    click(control::load);
    thenQuit();
    runToEnd();
    // A fatal check, since front() on an empty list would be undefined; the filter count below
    // guards the indexing in the same way.
    ASSERT_FALSE(ui.shown().empty());
    const win::ShownDialog& dialog = ui.shown().front();
    EXPECT_EQ(dialog.kind, win::ShownDialog::Kind::OpenFile);
    EXPECT_EQ(dialog.title, "Load object");
    EXPECT_EQ(dialog.initial, "noname.3dl");
    ASSERT_EQ(dialog.filters.size(), 4u);
    EXPECT_EQ(dialog.filters[0].description, "Kuvix! objects");
    EXPECT_EQ(dialog.filters[1].pattern, "*.PLG");
    EXPECT_EQ(dialog.filters[2].description, "3-D models");
    // Comparing just the beginning lets further endings follow without breaking the test.
    EXPECT_TRUE(dialog.filters[2].pattern.starts_with("*.OBJ;*.STL;*.PLY;*.OFF;*.GLTF;*.GLB;*.3DS;*.DXF;*.DAE"))
        << dialog.filters[2].pattern;
    EXPECT_EQ(dialog.filters[3].description, "All Files");
    EXPECT_EQ(program->scene.pointCount, 4);
    EXPECT_EQ(program->settings.currentFileName, (folder / "haus.3DL").string());
}

TEST_F(PanelCommands, theStatusLineShowsTheLoadedCountsInTheCurrentLanguage)
{
    writeFile(folder / "haus.3DL", smallObject);
    // Bit 0x10 is clear in 0x36a, so the OR yields 0x37a. With that bit set, the session is
    // expected to show German captions and dialog titles.
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a | 0x10, "3DLOGO.3DL"));
    start();
    ui.answerFileDialog((folder / "haus.3DL").string());
    std::vector<std::string> status;
    click(control::load);
    then([&] {
        for (int id : {control::currentFile, control::objects, control::points, control::lines, control::planes})
            status.push_back(text(id));
    });
    thenQuit();
    runToEnd();
    // The caption keeps at most 62 bytes of the path; substr() leaves a shorter one whole, so the
    // test does not depend on the length of the temporary folder's name.
    const std::vector<std::string> expected{"Aktuelle Datei: " + (folder / "haus.3DL").string().substr(0, 62),
                                            "Objekte: 1", "Eckpunkte: 4", "Linien: 2", "Flächen: 1"};
    EXPECT_EQ(status, expected);
    EXPECT_EQ(ui.shown().front().title, "Objekt laden");
}

TEST_F(PanelCommands, aLongPathStaysOnTheFirstLineOfTheStatusLine)
{
    // Wrapped at its folders, the rest of the path would show its tops between the counts.
    const std::string path = "/home/benutzer/Objekte/Fachwerkhaeuser_mit_Satteldach_und_Gauben_fuer_die_Bahn.3DL";
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a, path));
    start();
    bool between = false;
    then([&] {
        // The rows between the file name's descenders and the counts, beside the counts.
        for (int y = 23; y <= 26; ++y)
            for (auto [from, to] : {std::pair{95, 145}, std::pair{205, 295}, std::pair{335, 445}})
                for (int x = from; x <= to; ++x)
                    between = between || win::shownPixel(panel(), {x, y}) != gdi::Colour{192, 192, 192};
        win::requestClose(panel());
    });
    runToEnd();
    EXPECT_FALSE(between);
}

TEST_F(PanelCommands, endingsInAnyCaseDecideBeforeTheFirstLine)
{
    struct Case {
        const char* what;
        const char* name;
        std::string_view content;
        int planes;
        int boxes; // messages the load shows
    } const cases[] = {
        {"3dl in lower case: 3DL", "a.3dl", smallObject, 1, 0},
        {"plg in lower case: PLG", "b.plg", smallPlg, 1, 1},
        {"ending PLG", "c.PLG", smallPlg, 1, 1},
        {"other ending, first line not BEGIN: PLG", "d.dat", smallPlg, 1, 1},
    };
    start();
    // Answers for all cases are queued before the first click, in the order the loads will ask:
    // four file choices and three message boxes (0 + 1 + 1 + 1). Changing a boxes value without
    // the matching behaviour puts the script out of step.
    for (const Case& c : cases) {
        writeFile(folder / c.name, c.content);
        ui.answerFileDialog((folder / c.name).string());
        for (int i = 0; i < c.boxes; ++i)
            ui.answerMessageBox(Answer::Ok);
    }
    std::vector<int> planes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        click(control::load);
        // Recorded right after its own click, so planes[i] belongs to cases[i] before the next
        // load replaces the scene.
        then([&] { planes.push_back(program->scene.planeCount); });
    }
    thenQuit();
    runToEnd();
    ASSERT_EQ(planes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(planes[i], cases[i].planes) << cases[i].what;
    EXPECT_TRUE(ui.scriptFinished());
}

TEST_F(PanelCommands, aCancelledOrMissingChoiceLoadsNothing)
{
    start();
    ui.answerFileDialog("").answerFileDialog((folder / "nirgends.dat").string());
    std::string afterCancel;
    click(control::load);
    then([&] { afterCancel = text(control::currentFile); });
    click(control::load);
    thenQuit();
    runToEnd();
    EXPECT_EQ(afterCancel, "Current file: 3DLOGO.3DL");
    // The missing file leaves the scene at 53 points, yet its name still becomes the current file.
    // A cancel leaves the name alone, as afterCancel shows.
    EXPECT_EQ(program->scene.pointCount, 53);
    EXPECT_EQ(program->settings.currentFileName, (folder / "nirgends.dat").string());
}

TEST_F(PanelCommands, saveWritesTheSceneUnderTheChosenName)
{
    writeFile(folder / "haus.3DL", smallObject);
    writeFile(folder / "3d_ini.dat", settingsFile(0x36a, "haus.3DL"));
    start();
    ui.answerFileDialog((folder / "kopie.3DL").string()).answerMessageBox(Answer::Ok);
    bool enabledAfter = false;
    click(control::save);
    // Checked in a step after the save, while the panel still exists: its dialogs must not leave
    // the panel disabled.
    then([&] { enabledAfter = win::isWindowEnabled(panel()); });
    thenQuit();
    runToEnd();
    EXPECT_TRUE(enabledAfter);
    const std::vector<std::string> lines = linesOf(readFile(folder / "kopie.3DL"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "BEGINOBJECT,STANDARD");
    EXPECT_EQ(lines.back(), "ENDOBJECT");
    EXPECT_EQ(ui.shown().front().title, "Save object(s)");
    EXPECT_EQ(ui.shown().front().initial, "NONAME.3DL");
}

TEST_F(PanelCommands, editOpensTheTextEditorUpTo32000BytesAndTheWordProcessorBeyond)
{
    const fs::path notepad = fakeEditor("fake-notepad");
    const fs::path write = fakeEditor("fake-write");
    ::setenv("KUVIX_TEXT_EDITOR", notepad.c_str(), 1);
    ::setenv("KUVIX_WORD_PROCESSOR", write.c_str(), 1);
    writeFile(folder / "klein.3DL", std::string(32000, 'x'));
    writeFile(folder / "gross.3DL", std::string(32001, 'x'));
    start();
    bool launched = false;
    then([&] {
        // Setting the name directly bypasses loading, which matters because a run of x characters
        // is no object; just the file's size should pick the editor.
        program->settings.currentFileName = "klein.3DL";
        win::clickControl(panel(), control::textEditor);
    });
    then([&] {
        // Read in the second step, before its click, so the flag can only come from launching the
        // first editor.
        launched = program->loop.launchedProgram;
        program->settings.currentFileName = "gross.3DL";
        win::clickControl(panel(), control::textEditor);
    });
    thenQuit();
    runToEnd();
    EXPECT_TRUE(launched);
    // The editors get the file with its folder, so no name can pass for an option.
    EXPECT_EQ(markOf(notepad), (folder / "klein.3DL").string());
    EXPECT_EQ(markOf(write), (folder / "gross.3DL").string());
    EXPECT_TRUE(messages().empty()) << messages().front();
}

TEST_F(PanelCommands, editReportsAMissingFileAndAnEditorThatCannotStart)
{
    ::setenv("KUVIX_TEXT_EDITOR", (folder / "no-such-editor").c_str(), 1);
    writeFile(folder / "da.3DL", smallObject);
    start();
    ui.answerMessageBox(Answer::Ok).answerMessageBox(Answer::Ok);
    click(control::textEditor);
    then([&] {
        // The name changes inside the step, so the first click still meets the startup name, which
        // has no file in the folder. This second click finds its file and gets as far as the
        // missing editor.
        program->settings.currentFileName = "da.3DL";
        win::clickControl(panel(), control::textEditor);
    });
    thenQuit();
    runToEnd();
    const std::vector<std::string> expected{
        "Error: File 3DLOGO.3DL not found.",
        "Error: Could not start '" + (folder / "no-such-editor").string() +
            "'. Please print text in any texteditor. WinExec Error = 2"};
    EXPECT_EQ(messages(), expected);
}

} // namespace
} // namespace kuvix::viewer::testing
