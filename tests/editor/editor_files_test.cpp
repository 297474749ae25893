// The editor's file actions and the hand-over to the viewer, through the editor's loop.
#include "editor/editor_writer.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/scene_fixture.h"

#include <cstdlib>

namespace kuvix::editor::testing {
namespace {

class FilesTest : public EditorTest {
protected:
    FilesTest()
    {
        writeFile("row.3dl", fourPoints);
        program->settings.currentFileName = "row.3dl";
    }
};

TEST_F(FilesTest, SaveWritesByTheEndingWhateverItsCase)
{
    then([&] {
        ui.answerFileDialog((folder / "haus.3dl").string());
        win::chooseMenuItem(frame(), command::save);
    });
    then([&] {
        ui.answerFileDialog((folder / "haus.plg").string());
        ui.answerMessageBox(Answer::Ok); // the export's summary
        win::chooseMenuItem(frame(), command::save);
    });
    then([&] {
        ui.answerFileDialog((folder / "haus").string());
        ui.answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::save);
    });
    then([&] {
        ui.answerFileDialog((folder / "missing" / "haus.3dl").string());
        ui.answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::save);
    });
    then([&] {
        ui.answerFileDialog("");
        win::chooseMenuItem(frame(), command::save);
    });
    run();
    Scene copy = program->scene;
    EXPECT_TRUE(fs::exists(folder / "haus.3dl"));
    EXPECT_EQ(readFile(folder / "haus.3dl").substr(0, 20), "BEGINOBJECT,Noname\r\n");
    EXPECT_TRUE(fs::exists(folder / "haus.plg"));
    EXPECT_FALSE(fs::exists(folder / "haus"));
    const std::vector<std::string> shown = messages();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Info: Nothing saved: the name must end in .3DL or .PLG.");
    const std::string failed = "Error: Error while writing " + (folder / "missing" / "haus.3dl").string() + ":\r\n";
    EXPECT_EQ(shown[2].substr(0, failed.size()), failed) << "a Save that failed says so";
    EXPECT_GT(shown[2].size(), failed.size()) << "with the reason";
    const win::ShownDialog& dialog = ui.shown().front();
    EXPECT_EQ(dialog.title, "Save object");
    EXPECT_EQ(dialog.initial, "row.3dl");
    EXPECT_EQ(dialog.overwriteQuestion, OverwriteQuestion::Ask);
}

// A transfer file that cannot be written keeps the editor open with the scene, says why,
// and leaving works once the way is free.
TEST_F(FilesTest, AFailedTransferFileKeepsTheEditorOpen)
{
    fs::create_directories(folder / "noname.txt");
    writeFile(folder / "noname.txt" / "inside", "x");
    bool stillOpen = false;
    std::int32_t points = 0;
    then([&] {
        ui.answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::leave);
    });
    then([&] {
        stillOpen = state.windows.frame != nullptr;
        points = scene().pointCount;
        fs::remove_all(folder / "noname.txt");
    });
    run();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(points, 4);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().front(), "Error: Error while writing noname.txt:\r\nIs a directory");
    EXPECT_EQ(program->settings.currentFileName, "noname.txt");
    EXPECT_EQ(program->scene.pointCount, 4) << "the viewer reads back what the editor had";
    EXPECT_EQ(readFile(folder / "noname.txt").substr(0, 18), "BEGINOBJECT,Noname");
}

// A scene the reader could not take back is refused by Save and by leaving before anything
// is written, naming the limit passed; the editor stays usable, and leaves once it fits.
TEST_F(FilesTest, ASceneBeyondTheReadersLimitsIsRefusedBeforeItIsWritten)
{
    bool stillOpen = false;
    then([&] {
        program->readLimits.points = 3;
        ui.answerFileDialog((folder / "haus.3dl").string());
        ui.answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::save);
    });
    then([&] {
        ui.answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::leave);
    });
    then([&] {
        stillOpen = state.windows.frame != nullptr;
        program->readLimits = ReadLimits{};
        win::chooseMenuItem(frame(), command::leave);
    });
    run();
    EXPECT_TRUE(stillOpen);
    const std::string refusal = ":\r\nthe scene has 4 points, more than a 3DL file may hold (3)";
    EXPECT_EQ(messages(), (std::vector<std::string>{"Error: Error while writing " + (folder / "haus.3dl").string() + refusal,
                                                    "Error: Error while writing noname.txt" + refusal}));
    EXPECT_FALSE(fs::exists(folder / "haus.3dl"));
    EXPECT_EQ(program->settings.currentFileName, "noname.txt");
    EXPECT_EQ(program->scene.pointCount, 4) << "the viewer reads back what the editor had";
}

TEST_F(FilesTest, NewAsksFirstAndTheAnalysisCountsWhatItRepaired)
{
    std::int32_t afterNo = 0, afterYes = -1, capacity = 0;
    double span = 0;
    then([&] {
        ui.answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::syntaxAnalysis);
    });
    then([&] {
        ui.answerMessageBox(Answer::No);
        win::chooseMenuItem(frame(), command::newScene);
    });
    then([&] {
        afterNo = scene().pointCount;
        ui.answerMessageBox(Answer::Yes);
        win::requestClose(sheet()); // the sheet's close box means New
    });
    then([&] {
        afterYes = scene().pointCount;
        capacity = scene().pointCapacity;
        span = state.view.span;
        win::chooseMenuItem(frame(), command::newScene); // no points: asks nothing
    });
    run();
    EXPECT_EQ(afterNo, 4);
    EXPECT_EQ(afterYes, 0);
    EXPECT_EQ(capacity, 500);
    EXPECT_EQ(span, 1000);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Logical syntax analysis: No error(s) detected. Analysis finished.",
                              "New: Delete current object(s): Are you sure?",
                              "New: Delete current object(s): Are you sure?"}));
}

// The preview fits the scene to its own small window; what comes back from the editor is
// fitted to the viewer's window again.
TEST_F(FilesTest, TheSceneComesBackFittedToTheViewersWindow)
{
    int previewWidth = 0;
    then([&] { previewWidth = program->navigation.window ? program->navigation.bufferWidth : 0; });
    run();
    const win::Size screen = win::screenSize(app);
    ASSERT_GT(previewWidth, 0) << "loading a file opens the preview";
    ASSERT_LT(previewWidth, screen.width);
    ViewParams fitted = program->view;
    fitView(fitted, program->scene, screen.width, screen.height);
    EXPECT_DOUBLE_EQ(program->view.distance, fitted.distance);
}

// Text labels and commas come back into the viewer through the transfer file.
TEST_F(FilesTest, LabelsComeBackIntoTheViewer)
{
    writeFile("labels.3dl", "BEGINOBJECT,T\r\nBEGINPLOT\r\n[TEXT/255/0/0/Tür],0,0,0\r\nb,100,0,0\r\nENDPLOT\r\n"
                            "BEGINLINE\r\nHaus/Dach,2,1,2\r\nENDLINE\r\nENDOBJECT\r\n");
    program->settings.currentFileName = "labels.3dl";
    then([&] { scene().pointLabels.set(2, "Ost,Seite"); });
    run();
    EXPECT_EQ(program->scene.pointLabel(1), "[TEXT/255/0/0/Tür]");
    EXPECT_EQ(program->scene.pointLabel(2), "Ost;Seite");
    EXPECT_EQ(program->scene.points[2].x, 100) << "the comma did not shift the coordinates";
}

// The text view hands the transfer file to the text editor, or to the word processor when
// it is longer than 32000 bytes.
TEST_F(FilesTest, TheTextViewChoosesTheEditorByTheLength)
{
    ::setenv("KUVIX_TEXT_EDITOR", "/bin/true", 1);
    ::setenv("KUVIX_WORD_PROCESSOR", (folder / "no-such-program").c_str(), 1);
    // One point whose label makes the text exactly 32000 bytes, then one byte more.
    const std::string frame = "BEGINOBJECT,Noname\r\nBEGINPLOT\r\n,0,0,0\r\nENDPLOT\r\nENDOBJECT";
    const std::string label(32000 - frame.size(), 'x');
    std::vector<std::uintmax_t> sizes;
    then([&] {
        scene().pointCount = 1;
        scene().lineCount = 0;
        scene().points[1] = Point3{};
        scene().pointLabels.set(1, label);
        win::clickControl(toolbar(), 101);
    });
    then([&] {
        sizes.push_back(fs::file_size(folder / "noname.txt"));
        scene().pointLabels.set(1, label + "x");
        ui.answerMessageBox(Answer::Ok);
        win::clickControl(toolbar(), 101);
    });
    then([&] { sizes.push_back(fs::file_size(folder / "noname.txt")); });
    run();
    ::unsetenv("KUVIX_TEXT_EDITOR");
    ::unsetenv("KUVIX_WORD_PROCESSOR");
    EXPECT_EQ(sizes, (std::vector<std::uintmax_t>{32000, 32001}));
    ASSERT_EQ(messages().size(), 1u);
    const std::string tried = "Error: Could not start '" + (folder / "no-such-program").string() + "'";
    EXPECT_EQ(messages().front().substr(0, tried.size()), tried) << "the program that was tried";
}

// Undo in both modes: the last point, or the snapshot of the last action, also into the
// smaller tables of a new scene.
TEST_F(FilesTest, UndoInBothModes)
{
    program->settings.optionFlags &= ~option::unlimitedUndo;
    std::int32_t lastPointMode = 0, lines = 0, restored = 0, restoredLines = 0, thenLast = 0;
    bool checked = false;
    then([&] { win::chooseMenuItem(frame(), command::undo); });
    then([&] {
        lastPointMode = scene().pointCount;
        win::chooseMenuItem(frame(), command::undo);
        win::chooseMenuItem(frame(), command::undo);
    });
    then([&] {
        lines = scene().lineCount; // 1-2 left with one point was removed
        win::chooseMenuItem(frame(), command::unlimitedUndo);
    });
    then([&] {
        checked = win::menuItemState(frame(), command::unlimitedUndo).checked;
        // An action with 600 points in the scene, then New: the snapshot is larger than the
        // new scene's tables.
        scene().pointReserve = 600;
        allocate(scene());
        scene().pointCount = 600;
        scene().lineCount = 1;
        scene().lines[1].count = 2;
        scene().pointOf(1, 1) = 1;
        scene().pointOf(1, 2) = 600;
        ui.answerMessageBox(Answer::Yes);
        win::chooseMenuItem(frame(), command::newScene);
    });
    then([&] { win::chooseMenuItem(frame(), command::undo); });
    then([&] {
        restored = scene().pointCount;
        restoredLines = scene().lineCount;
        win::chooseMenuItem(frame(), command::undo);
    });
    then([&] { thenLast = scene().pointCount; });
    run();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(program->settings.has(option::unlimitedUndo)) << "kept in the settings";
    EXPECT_EQ(lastPointMode, 3);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(restored, 600);
    EXPECT_EQ(restoredLines, 1);
    EXPECT_EQ(thenLast, 599) << "after a restore the next Undo removes the last point";
}

// Unlimited undo switched on: the first Undo still removes the last point; after an action
// Undo puts back the scene as the action found it, taking the points clicked since.
TEST_F(FilesTest, UndoTakesBackTheActionAndTheClicksAfterIt)
{
    program->settings.optionFlags &= ~option::unlimitedUndo;
    Lines afterSwitch, afterClicks, afterUndo;
    std::string undoText;
    then([&] {
        win::chooseMenuItem(frame(), command::grid);
        win::chooseMenuItem(frame(), command::unlimitedUndo);
        win::chooseMenuItem(frame(), command::undo);
    });
    then([&] {
        afterSwitch = linesOf(scene());
        win::chooseMenuItem(frame(), command::beginNextLine);
    });
    thenClick({100, 100});
    thenClick({200, 100});
    then([&] {
        afterClicks = linesOf(scene());
        win::chooseMenuItem(frame(), command::undo);
    });
    then([&] {
        afterUndo = linesOf(scene());
        undoText = win::menuItemState(frame(), command::undo).text;
    });
    run();
    EXPECT_EQ(afterSwitch, (Lines{{1, 2, 3}})) << "the item still read \"Last point\"";
    EXPECT_EQ(afterClicks, (Lines{{1, 2, 3}, {4, 5}}));
    EXPECT_EQ(afterUndo, (Lines{{1, 2, 3}}));
    EXPECT_EQ(scene().pointCount, 3);
    EXPECT_EQ(undoText, "Undo: Last point");
}

} // namespace
} // namespace kuvix::editor::testing
