// More of the editor through its loop: the pop-up, the label dialog and the items that show
// a mode, the standard depth, the zero point, finding, moving and deleting lines, the
// stencil, loading, and the hand-over to the control panel.
#include "editor/sheet_view.h"
#include "platform/gdi/bmp_file.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/scene_fixture.h"
#include "viewer/panel_layout.h"

namespace kuvix::editor::testing {
namespace {

// Each test finds row.3dl on disk and set as the current file before its own body runs. Test
// bodies mostly queue steps with then and thenClick; run carries them out, so what a step changes
// is read in a later step, and the locals that the steps fill are checked after run.
class ToolsTest : public EditorTest {
protected:
    // A test that needs another scene names its own file before run, as the one with two.3dl does.
    ToolsTest()
    {
        writeFile("row.3dl", fourPoints);
        program->settings.currentFileName = "row.3dl";
    }
    // Where point i, counted from 1, lies on the sheet now; z plays no part. It reads the live
    // scene, view and sheet width, so it belongs inside a step, not in the code that queues the
    // steps.
    win::Point pixelOf(std::int32_t i)
    {
        const SheetPoint p = modelToPixel(state.view, {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y},
                                          win::clientSize(sheet()).width);
        return {int(p.x), int(p.y)};
    }
    void rightClick(win::Point at) { win::sendMouse(sheet(), win::MessageKind::RightButtonDown, at); }
    // Move line stays active after a drag; releasing the right button ends it, so that the next
    // command starts with no tool running.
    void endTool() { win::sendMouse(sheet(), win::MessageKind::RightButtonUp, {5, 5}); }
};

// The pop-up's answers match places in its text counted from 0, with the title and the separators
// included: 5 is "Begin next" and 14 is "Undo last action".
TEST_F(ToolsTest, ThePopUpStartsItsToolsAndItsUndo)
{
    program->settings.optionFlags &= ~option::unlimitedUndo;
    std::int32_t linesAfterBegin = 0, pointsAfterUndo = 0;
    std::string popup;
    then([&] {
        // The answer is queued before the click that brings up the menu.
        ui.answerPopupMenu(5); // begin next
        rightClick({300, 300});
    });
    then([&] {
        linesAfterBegin = scene().lineCount;
        // Taken before the second right click, while the first pop-up is still the last thing
        // shown.
        popup = ui.shown().back().text;
        ui.answerPopupMenu(14); // undo: the last point
        rightClick({300, 300});
    });
    then([&] { pointsAfterUndo = scene().pointCount; });
    run();
    EXPECT_EQ(popup, "- EDITOR TOOLS -|Find line|Untie line|Move line|Close and begin next|Begin next|-|Tie points|"
                     "Move point|Insert point|Erase point|-|Zoom +/-|-|Undo last action");
    EXPECT_EQ(linesAfterBegin, 2);
    EXPECT_EQ(pointsAfterUndo, 3);
}

TEST_F(ToolsTest, TheLabelDialogAndTheBackgroundShowTheirModeInTheMenu)
{
    std::vector<std::pair<std::string, bool>> items;
    // Notes the item's text and check mark as they are at the moment of the call; the whole
    // sequence is compared at the end.
    auto item = [&](int id) {
        const win::MenuItemState shown = win::menuItemState(frame(), id);
        items.emplace_back(shown.text, shown.checked);
    };
    // The radio button of the mode in effect is selected when the dialog opens.
    const int previous[4] = {10, 11, 12, 13};
    // Each choice is the next step's previous one, so the four steps go once round the modes and
    // end on 10, where they began.
    const int chosen[4] = {11, 12, 13, 10};
    for (int step = 0; step < 4; ++step) {
        const int radio = chosen[step];
        then([&] { win::clickControl(toolbar(), 104); });
        // radio and step are copied because the loop is over by the time run carries out this
        // step; the two arrays live until the test ends and can be captured by reference.
        then([&, radio, step] {
            EXPECT_TRUE(win::isChecked(state.windows.dialog, previous[step])) << radio;
            win::clickControl(state.windows.dialog, radio);
            win::clickControl(state.windows.dialog, 14);
        });
        then([&] { item(command::labels); });
    }
    // The item names the colour it would switch to: "Background: Black" while the sheet is white,
    // and "Background: White" after the second choice.
    then([&] { win::chooseMenuItem(frame(), command::background); });
    then([&] {
        item(command::background);
        EXPECT_FALSE(state.blackSheet);
        win::chooseMenuItem(frame(), command::background);
    });
    then([&] { item(command::background); });
    run();
    EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{{"Labels: Lines", true},
                                                                 {"Labels: Text", true},
                                                                 {"Labels", false},
                                                                 {"&Labels: Points", true},
                                                                 {"Background: Black", false},
                                                                 {"Background: White", false}}));
}

TEST_F(ToolsTest, StandardDepthAndTheZeroPoint)
{
    std::vector<double> before, after;
    // Starts at a value the check at the end rejects, so a step that never ran cannot pass;
    // centreX does the same.
    double depth = -1;
    auto coordinates = [&](std::vector<double>& into) {
        for (std::int32_t i = 1; i <= scene().pointCount; ++i)
            for (double v : {scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y,
                             scene().points[std::size_t(i)].z})
                into.push_back(v);
    };
    double centreX = 1;
    then([&] {
        coordinates(before);
        win::chooseMenuItem(frame(), command::standardDepth);
    });
    then([&] {
        ui.answerMessageBox(Answer::Ok);
        const int width = win::clientSize(sheet()).width;
        // While the tool shows the side view, height on the sheet stands for z, so the row of
        // model height 150 picks a depth of 150.
        const SheetPoint row = modelToPixel(state.view, {0, 150}, width);
        win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, {width / 2, int(row.y)});
    });
    then([&] {
        coordinates(after);
        depth = state.standardDepth;
        win::chooseMenuItem(frame(), command::centreZero);
    });
    then([&] { centreX = scene().points[1].x; });
    run();
    EXPECT_EQ(before, after) << "the side view is turned back exactly";
    // The click falls on a whole pixel, so the depth comes back only near 150.
    EXPECT_NEAR(depth, 150, 1.5);
    ASSERT_FALSE(messages().empty());
    // The 52 characters stop just before the number, which depends on the pixel clicked.
    EXPECT_EQ(messages().front().substr(0, 52), "Enter standard depth: New standard depth (z-value): ");
    EXPECT_DOUBLE_EQ(centreX, -150);
}

TEST_F(ToolsTest, FindMoveAndDeleteLines)
{
    writeFile("two.3dl", "BEGINOBJECT,T\r\nBEGINPLOT\r\na,0,0,0\r\nb,100,0,0\r\nc,100,100,0\r\nd,200,200,0\r\n"
                         "ENDPLOT\r\nBEGINLINE\r\nl,3,1,2,3\r\nm,2,2,1\r\nn,2,3,4\r\nENDLINE\r\nENDOBJECT\r\n");
    program->settings.currentFileName = "two.3dl";
    std::int32_t highlighted = 0, pointsLeft = 0;
    Lines linesLeft;
    double movedX = 0;
    then([&] {
        // One answer for each of the two lines that will be reported.
        ui.answerMessageBox(Answer::Ok).answerMessageBox(Answer::Ok);
        win::chooseMenuItem(frame(), command::findLine);
    });
    // Passed as a function so that the pixel is worked out when the step runs; the later clicks on
    // points 3 and 4 thus follow the moved line.
    thenClick([&] { return pixelOf(1); });
    thenClick([&] { return pixelOf(2); });
    then([&] {
        highlighted = state.highlightedLine;
        win::clickControl(toolbar(), 117); // move line
    });
    then([&] {
        const win::Point from = pixelOf(4);
        drag(from, {from.x + 50, from.y});
    });
    then([&] {
        // Point 4 starts at x = 200, so a drag to the right must leave it above that.
        movedX = scene().points[4].x;
        endTool();
    });
    then([&] {
        ui.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Yes);
        win::chooseMenuItem(frame(), command::deleteLine);
    });
    thenClick([&] { return pixelOf(3); });
    thenClick([&] { return pixelOf(4); });
    then([&] {
        pointsLeft = scene().pointCount;
        linesLeft = linesOf(scene());
    });
    run();
    EXPECT_EQ(highlighted, 2) << "both lines through 1 and 2 are reported, the second stays highlighted";
    const std::vector<std::string> shown = messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Find line: Line no.1 detected.");
    EXPECT_EQ(shown[1], "Find line: Line no.2 detected.");
    EXPECT_GT(movedX, 200);
    EXPECT_EQ(pointsLeft, 3) << "point 3 belongs to line 1 and stays, point 4 goes";
    EXPECT_EQ(linesLeft, (Lines{{1, 2, 3}, {2, 1}}));
}

TEST_F(ToolsTest, TheStencilAndALoadOfAnotherFile)
{
    gdi::RasterCanvas picture(4, 4);
    gdi::writeBmpFile(folder / "plan.bmp", picture);
    writeFile("second.3DL", "BEGINOBJECT,S\r\nBEGINPLOT\r\na,0,0,0\r\nb,5000,0,0\r\nENDPLOT\r\nBEGINLINE\r\nl,2,1,2\r\n"
                            "m,2,2,1\r\nENDLINE\r\nENDOBJECT\r\n");
    // Both flags start as the opposite of what is expected, so each must really be set by its
    // step.
    bool withPicture = false, withoutPicture = true;
    double loadedX = 0, distance = 0, previewFit = 0;
    std::int32_t highlighted = 0;
    std::vector<FileFilter> filters;
    then([&] {
        ui.answerFileDialog((folder / "plan.bmp").string());
        win::chooseMenuItem(frame(), command::stencil);
    });
    then([&] {
        withPicture = state.backgroundPicture.has_value();
        ui.answerFileDialog("");
        win::chooseMenuItem(frame(), command::stencil);
    });
    then([&] {
        withoutPicture = state.backgroundPicture.has_value();
        ui.answerFileDialog((folder / "second.3DL").string());
        win::clickControl(toolbar(), 100);
    });
    then([&] {
        loadedX = scene().points[2].x;
        // The load's file dialog is still the last thing shown here, so these are its filters.
        filters = ui.shown().back().filters;
        highlighted = state.highlightedLine;
        // The preview that was open shows the new scene as a newly opened one would.
        ViewParams fitted = program->view;
        // The fit is worked out on a copy, which leaves the open preview's own view untouched for
        // the comparison; the expected distance is twice the fitted one.
        fitView(fitted, scene(), program->navigation.bufferWidth, program->navigation.bufferHeight);
        previewFit = 2 * fitted.distance;
        distance = program->view.distance;
    });
    run();
    EXPECT_EQ(highlighted, 2) << "the last line of the loaded scene";
    // Without this, two distances of zero would also count as equal.
    EXPECT_GT(previewFit, 0);
    EXPECT_DOUBLE_EQ(distance, previewFit);
    EXPECT_TRUE(withPicture);
    EXPECT_FALSE(withoutPicture);
    // The file's 5000 is brought down to 1000, a factor of 0.2.
    EXPECT_DOUBLE_EQ(loadedX, 1000) << "scaled into 1000";
    ASSERT_EQ(filters.size(), 5u);
    EXPECT_EQ(filters[2].pattern, "*.GEM");
    EXPECT_TRUE(filters[3].pattern.starts_with("*.OBJ;*.STL;*.PLY;")) << filters[3].pattern;
}

// The panel's "Tool" button opens the editor on the current file; what the editor drew
// comes back into the viewer through the transfer file.
TEST_F(ToolsTest, TheToolButtonOpensTheEditorAndThePanelShowsWhatCameBack)
{
    writeFile("3d_ini.dat", viewer::testing::settingsFile(option::defaults, "row.3dl"));
    writeFile(folder / "Kuvix!d.hlp", "<p>Hilfe</p>");
    writeFile(folder / "Kuvix!e.hlp", "<p>Help</p>");
    // The settings and help files are written before the program starts.
    start();
    bool buttonEnabled = false, panelDisabled = false;
    std::string fileShown, pointsShown;
    then([&] {
        buttonEnabled = win::isControlEnabled(panel(), viewer::control::editor);
        win::clickControl(panel(), viewer::control::editor);
    });
    then([&] {
        // The panel is disabled while the editor is open and enabled again once the editor has
        // been left.
        panelDisabled = !win::isWindowEnabled(panel());
        win::chooseMenuItem(frame(), command::beginNextLine);
    });
    // With a new line begun, this click adds a fifth point to the four from row.3dl; the scene and
    // the panel's text must both show 5 afterwards.
    thenClick({300, 300});
    then([&] { win::chooseMenuItem(frame(), command::leave); });
    then([&] {
        fileShown = text(viewer::control::currentFile);
        pointsShown = text(viewer::control::points);
        EXPECT_TRUE(win::isWindowEnabled(panel()));
    });
    thenQuit();
    runToEnd();
    EXPECT_TRUE(buttonEnabled);
    EXPECT_TRUE(panelDisabled);
    // The current file is now the transfer file, no longer row.3dl.
    EXPECT_EQ(program->settings.currentFileName, "noname.txt");
    EXPECT_EQ(program->scene.pointCount, 5);
    EXPECT_NE(fileShown.find("noname.txt"), std::string::npos) << fileShown;
    EXPECT_NE(pointsShown.find('5'), std::string::npos) << pointsShown;
    EXPECT_TRUE(program->scene.presets.empty());
}

} // namespace
} // namespace kuvix::editor::testing
