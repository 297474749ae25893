// Opening the editor, its menus and the protocol of its actions, driven through its loop.
#include "editor/sheet_view.h"
#include "editor/toolbar.h"
#include "tests/editor/editor_fixture.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace kuvix::editor::testing {
namespace {

// Checks what a person sees on opening the editor: the scene read from the file, the menus, the
// toolbar and the text of the undo item. Steps are queued first, with win::whenIdle or then(),
// because runEditor blocks until a step chooses Leave. The steps write what they see into locals
// captured by reference, and the expectations on those mostly follow once the loop has ended. The
// layout tests in between need no editor and call toolbarLayout with plain heights.
struct Opened {
    std::int32_t points = 0;
    std::int32_t pointCapacity = 0;
    std::int32_t lineCapacity = 0;
    double span = 0;
    double firstX = 0;
};

// In these cases the tables get 500 points and 300 lines beyond what was read, so 2 points and 1
// line give 502 and 301. The span is three times the largest absolute coordinate after scaling:
// 2500 * 0.4 = 1000 gives 3000, and -5000 gives 15000. The scaling itself goes by the signed
// maximum, which is why -5000 beside 30 stays as it is.
TEST_F(EditorTest, OpeningReadsTheFileAgainAndScalesLargeObjects)
{
    struct Case {
        const char* what;
        std::string file; // empty: no file
        std::int32_t points, pointCapacity, lineCapacity;
        double span, firstX;
    };
    // Each argument is the "x,y,z" text of one point, and a line joins the two.
    auto object = [](std::string first, std::string second) {
        return "BEGINOBJECT,T\r\nBEGINPLOT\r\na," + first + "\r\nb," + second +
               "\r\nENDPLOT\r\nBEGINLINE\r\nl,2,1,2\r\nENDLINE\r\nENDOBJECT\r\n";
    };
    const std::vector<Case> cases{
        {"a missing file gives the new scene", "", 0, 500, 300, 1000, 0},
        {"largest coordinate 2500 scales by 0.4", object("2500,0,0", "-100,50,7"), 2, 502, 301, 3000, 1000},
        {"exactly 1000 stays", object("1000,0,0", "-100,50,7"), 2, 502, 301, 3000, 1000},
        {"all at or below 1000, however negative, stays", object("-5000,0,0", "10,-20,30"), 2, 502, 301, 15000,
         -5000},
    };
    for (const Case& test : cases) {
        // A program and an editor state for each case keep the tables and the view of one case out
        // of the next.
        auto local = std::make_unique<viewer::Program>();
        local->desktop = &desktop;
        local->settings.optionFlags = option::defaults;
        local->settings.currentFileName = "object.3dl";
        // Removing a file that does not exist is no error, so the first pass needs no check, and
        // the order of the cases does not matter.
        fs::remove("object.3dl");
        if (!test.file.empty())
            writeFile("object.3dl", test.file);
        EditorState fresh;
        Opened seen;
        // Queued before runEditor, which would otherwise wait with nothing to do. The references
        // stay valid because local, fresh and seen outlive the loop.
        win::whenIdle(app, [&] {
            // Read while the editor is open: leaving reads the scene back from the transfer file,
            // so afterwards these would no longer be the editor's own values.
            seen = {local->scene.pointCount, local->scene.pointCapacity, local->scene.lineCapacity, fresh.view.span,
                    local->scene.points[1].x};
            win::chooseMenuItem(fresh.windows.frame, command::leave);
        });
        runEditor(*local, fresh);
        EXPECT_EQ(seen.points, test.points) << test.what;
        EXPECT_EQ(seen.pointCapacity, test.pointCapacity) << test.what;
        EXPECT_EQ(seen.lineCapacity, test.lineCapacity) << test.what;
        EXPECT_DOUBLE_EQ(seen.span, test.span) << test.what;
        EXPECT_DOUBLE_EQ(seen.firstX, test.firstX) << test.what;
        EXPECT_EQ(local->settings.currentFileName, "noname.txt") << test.what;
        EXPECT_TRUE(fs::exists("noname.txt")) << "leaving always writes the transfer file";
    }
}

// Takes three snapshots of the menu: before a tool, inside it and after it. The steps must stay in
// this order, since each relies on the state the one before left behind.
TEST_F(EditorTest, MenusInBothLanguagesAndTheGreyingOfActions)
{
    for (const Language language : {Language::English, Language::German}) {
        auto local = std::make_unique<viewer::Program>();
        local->desktop = &desktop;
        local->settings.optionFlags = option::defaults | option::unlimitedUndo;
        if (language == Language::German)
            local->settings.optionFlags |= option::german;
        else
            local->settings.optionFlags &= ~option::german;
        local->settings.currentFileName = "none.3dl";
        EditorState fresh;
        std::vector<win::MenuItemState> idle, inTool, after;
        std::string undoText, caption;
        // Pushes every id from 0 without gaps, so that an entry's index in the vector is its
        // command id.
        auto snapshot = [&](std::vector<win::MenuItemState>& into) {
            for (int id = 0; id < menuTableSize; ++id)
                into.push_back(win::menuItemState(fresh.windows.frame, id));
        };
        win::whenIdle(app, [&] {
            snapshot(idle);
            win::chooseMenuItem(fresh.windows.frame, command::movePoint);
        });
        // Move point waits in a nested loop of its own, so this step runs inside the tool. The
        // right button release ends the tool and lets the next step see the menu restored.
        win::whenIdle(app, [&] {
            snapshot(inTool);
            caption = win::windowText(fresh.windows.sheet);
            win::sendMouse(fresh.windows.sheet, win::MessageKind::RightButtonUp, {50, 50});
        });
        win::whenIdle(app, [&] {
            snapshot(after);
            undoText = win::menuItemState(fresh.windows.frame, command::undo).text;
            win::chooseMenuItem(fresh.windows.frame, command::leave);
        });
        runEditor(*local, fresh);

        const bool german = language == Language::German;
        EXPECT_EQ(idle[1].text, german ? "&Neu" : "&New");
        EXPECT_EQ(idle[13].text, german ? "&Rückgängig: Letzter Punkt" : "&Undo: Last point");
        EXPECT_EQ(idle[15].text, german ? "Punkte:" : "Points:");
        EXPECT_FALSE(idle[15].enabled) << "a heading is greyed";
        EXPECT_TRUE(idle[14].separator);
        EXPECT_EQ(idle[58].text, german ? "&Zeigen" : "&Show");
        EXPECT_TRUE(idle[51].checked);
        EXPECT_TRUE(idle[55].checked);
        EXPECT_TRUE(idle[54].checked) << "unlimited undo is on in the settings";
        EXPECT_FALSE(idle[47].checked);
        // Inside a tool every real entry is greyed. Afterwards an entry is enabled again unless
        // its text in the table begins with '-', the mark of one that stays greyed.
        for (int id = 1; id <= 58; ++id) {
            if (!inTool[std::size_t(id)].exists || inTool[std::size_t(id)].separator)
                continue;
            EXPECT_FALSE(inTool[std::size_t(id)].enabled) << id;
            const std::string table(menuTable(language)[std::size_t(id)]);
            EXPECT_EQ(after[std::size_t(id)].enabled, table.front() != '-') << id;
        }
        // The sheet's caption joins the tool's prompt and the counts of the scene, which is empty
        // here.
        EXPECT_EQ(caption, german ? "Punkt verschieben: Welchen Punkt? - 0 Punkte, 0 Linien."
                                  : "Move point: Select point. - 0 points, 0 lines.");
        // The tool is named although it moved nothing: with unlimited undo, starting it is enough
        // to change the item.
        EXPECT_EQ(undoText, german ? "Rückgängig: ...&verschieben" : "Undo: &Move");
    }
}

// The toolbar: 23 buttons of 24 x 22 pixels in their column, each showing its picture at
// rest and the sunk one while the mouse holds it down; the keys go to the sheet.
TEST_F(EditorTest, TheToolbarShowsItsPicturesUpAndPressed)
{
    struct Seen {
        int id;
        bool upShown, pressedShown;
    };
    std::vector<Seen> seen;
    bool sheetHasKeys = false;
    then([&] {
        sheetHasKeys = win::windowHasFocus(sheet());
        // A failed ASSERT leaves this step but not the test, so the loop still reaches Leave. The
        // count of 23 checked after run() then catches a step that was cut short.
        ASSERT_EQ(state.bitmaps.size(), bitmapOrder.size());
        for (std::size_t i = 0; i < state.bitmaps.size(); ++i) {
            const gdi::RasterCanvas& picture = state.bitmaps[i];
            ASSERT_EQ(picture.width(), 24) << bitmapOrder[i];
            ASSERT_EQ(picture.height(), 22) << bitmapOrder[i];
            std::set<std::tuple<int, int, int>> colours;
            for (int y = 0; y < 22; ++y)
                for (int x = 0; x < 24; ++x) {
                    const gdi::Colour c = picture.colourAt(x, y);
                    colours.insert({c.red, c.green, c.blue});
                }
            EXPECT_LE(colours.size(), 16u) << bitmapOrder[i];
        }
        for (const ToolbarButton& button : toolbarButtons) {
            // The pressed picture is found by position: bitmapOrder must list it directly after
            // the one at rest, and must contain every upPicture.
            const auto up = std::size_t(std::find(bitmapOrder.begin(), bitmapOrder.end(), button.upPicture) -
                                        bitmapOrder.begin());
            const gdi::RasterCanvas& rest = state.bitmaps[up];
            const gdi::RasterCanvas& sunk = state.bitmaps[up + 1];
            // A pixel inside the button (away from the row the next button covers) where the
            // two pictures differ.
            std::optional<win::Point> differs;
            for (int y = 2; y < 20 && !differs; ++y)
                for (int x = 2; x < 22 && !differs; ++x)
                    if (rest.colourAt(x, y) != sunk.colourAt(x, y))
                        differs = win::Point{x, y};
            ASSERT_TRUE(differs) << button.upPicture << ": the pressed picture looks the same";
            // Buttons start at x = 1, so a difference at {2, 2} is looked up at {3, top + 2}. This
            // holds for the single column, which needs a client height of at least 546.
            const win::Point at{1 + differs->x, button.top + differs->y};
            Seen result{button.id, win::shownPixel(toolbar(), at) == rest.colourAt(differs->x, differs->y), false};
            // One button is enough for the pressed look, and the grid merely toggles, while others
            // such as 118 start a tool that waits for input. The pixel must be read between press
            // and release.
            if (button.id == 103) { // the grid, pressed and let go on the button
                win::sendMouse(toolbar(), win::MessageKind::LeftButtonDown, at);
                result.pressedShown = win::shownPixel(toolbar(), at) == sunk.colourAt(differs->x, differs->y);
                win::sendMouse(toolbar(), win::MessageKind::LeftButtonUp, at);
            }
            seen.push_back(result);
        }
    });
    // Starts as true, so the test fails if the step that reads the grid does not run.
    bool gridAfterButton = true;
    then([&] { gridAfterButton = state.gridOn; });
    run();
    EXPECT_TRUE(sheetHasKeys);
    ASSERT_EQ(seen.size(), 23u);
    for (const Seen& button : seen) {
        EXPECT_TRUE(button.upShown) << button.id;
        if (button.id == 103) {
            EXPECT_TRUE(button.pressedShown);
        }
    }
    EXPECT_FALSE(gridAfterButton) << "the button's click reached the editor";
}

// On a low screen the buttons that would stand below the frame continue in a second (or
// third) column, every one inside the frame, in their order, and the sheet moves right.
struct ToolbarHeightCase {
    int height;
    int columns;
    // Lets GoogleTest print the case in readable form when it fails.
    friend std::ostream& operator<<(std::ostream& out, const ToolbarHeightCase& c)
    {
        return out << "height " << c.height << ", " << c.columns << " columns";
    }
};

class ToolbarLayoutTest : public ::testing::TestWithParam<ToolbarHeightCase> {};

TEST_P(ToolbarLayoutTest, EveryButtonStaysInsideTheFrame)
{
    const auto [height, columns] = GetParam();
    const ToolbarLayout layout = toolbarLayout(height);
    EXPECT_EQ(layout.columns, columns) << "client height " << height;
    // Each further column moves the sheet by one toolbar width: two columns by one, three by two.
    EXPECT_EQ(layout.sheetLeft(), sheetLeft + toolbarWidth * (columns - 1)) << "client height " << height;
    for (std::size_t i = 0; i < toolbarButtons.size(); ++i) {
        const win::Rect& button = layout.buttons[i];
        // The top button of a column ends at 1 + 22 = 23, so a lower frame could not hold even
        // one.
        EXPECT_LE(button.y + button.height, std::max(height, 23)) << "button " << toolbarButtons[i].id << " at height " << height;
        EXPECT_LT(button.x + button.width, layout.width()) << "button " << toolbarButtons[i].id;
        if (i > 0) {
            // With the button above at y = 1 and 22 high, the next may start at 22, sharing one
            // row with it.
            const win::Rect& before = layout.buttons[i - 1];
            // Down the column (a button may cover the last row of the one above, as the
            // documented column does), or on to the top of the next one.
            EXPECT_TRUE((button.x == before.x && button.y >= before.y + before.height - 1) ||
                        (button.x == before.x + toolbarWidth && button.y == 1))
                << "button " << toolbarButtons[i].id << " at height " << height;
        }
    }
    if (columns == 1) {
        for (std::size_t i = 0; i < toolbarButtons.size(); ++i) {
            EXPECT_EQ(layout.buttons[i], (win::Rect{1, toolbarButtons[i].top, 24, 22})) << "the documented column";
        }
    }
}

// 768-pixel screens leave the frame about 700 pixels; a 640 x 512 screen (1280 x 1024 at
// scale 2) leaves about 440.
INSTANTIATE_TEST_SUITE_P(Heights, ToolbarLayoutTest,
                         ::testing::Values(ToolbarHeightCase{700, 1}, ToolbarHeightCase{546, 1},
                                           ToolbarHeightCase{545, 2}, ToolbarHeightCase{440, 2},
                                           ToolbarHeightCase{200, 3}));

// The undo item names what Undo will put back: a pop-up's description, a menu command's
// text, or the last point when unlimited undo is off; in the language in effect.
TEST_F(EditorTest, TheUndoItemNamesTheLastAction)
{
    writeFile("row.3dl", fourPoints);
    struct Case {
        Language language;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {Language::English, {"Undo: Draw cube", "Undo: &New", "Undo: Last point"}},
        {Language::German, {"Rückgängig: Kubus zeichnen", "Rückgängig: &Neu", "Rückgängig: Letzter Punkt"}},
    };
    for (const Case& test : cases) {
        // Both settings are set anew for each language, because the run before left noname.txt as
        // the current file and switched unlimited undo off.
        program->settings.currentFileName = "row.3dl";
        program->settings.optionFlags = option::defaults | option::unlimitedUndo;
        if (test.language == Language::German)
            program->settings.optionFlags |= option::german;
        else
            program->settings.optionFlags &= ~option::german;
        std::vector<std::string> texts;
        auto undoText = [&] { texts.push_back(win::menuItemState(frame(), command::undo).text); };
        // The answer must be waiting before the drag opens the pop-up. A drag of 100 by 80 pixels
        // is well past the three that still count as a click.
        then([&] {
            ui.answerPopupMenu(2); // draw a cube
            drag({100, 100}, {200, 180});
        });
        // A step of its own, so that the dialog is looked up after the pop-up's choice has opened
        // it.
        then([&] { win::clickControl(state.windows.dialog, 15); });
        then([&] {
            undoText();
            // Answering No keeps the scene, yet the undo item names New from then on.
            ui.answerMessageBox(Answer::No);
            win::chooseMenuItem(frame(), command::newScene);
        });
        then([&] {
            undoText();
            // This switches unlimited undo off, so the action that follows is not named and the
            // item falls back to the last point.
            win::chooseMenuItem(frame(), command::unlimitedUndo);
            win::chooseMenuItem(frame(), command::beginNextLine);
        });
        then([&] { undoText(); });
        run();
        EXPECT_EQ(texts, test.texts);
    }
}

} // namespace
} // namespace kuvix::editor::testing
