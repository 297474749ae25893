/*
 * Checks the progress window and the dialogs that a WindowHost offers to the rest of the program.
 * The host gets an Application and a Ui: windows and cursor are read back from the first, while
 * dialogs end in the second, which answers from a script or notes what it saw. Progress texts may
 * come faster than the window repaints, so the tests look at the control's text and, where it
 * matters, at the pixels on the screen. openProgress must come before a text can be shown.
 */
#include "shell/window_host.h"

#include "win/application.h"
#include "win/control.h"
#include "win/cursor.h"
#include "win/window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <thread>

namespace kuvix {
namespace {

class WindowHostTest : public ::testing::Test {
protected:
    WindowHostTest() { win::useScriptedInput(app); }
    static inline int argc = 1;
    static inline char programName[] = "kuvix-host-test";
    static inline char* argv[] = {programName, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    // Declared last because it is built on app and ui; members are destroyed in reverse order, so
    // the host goes before both.
    WindowHost host{app, ui};
};

TEST_F(WindowHostTest, progressWindowIsCentredAndShowsItsTextOnSeveralLines)
{
    host.openProgress("Lade DEMO.3DL");
    win::Window* window = host.progressWindow();
    ASSERT_NE(window, nullptr);
    const win::Size screen = win::screenSize(app);
    // Whole-number division rounds the margins down: on a screen of 640 by 480 the window would
    // stand at (170, 166).
    EXPECT_EQ(win::windowRect(window), (win::Rect{(screen.width - 300) / 2, (screen.height - 147) / 2, 300, 147}));
    EXPECT_EQ(win::windowText(window), "Lade DEMO.3DL");
    EXPECT_EQ(win::controlText(window, progressControl::text), "");

    // The carriage return is dropped on the way into the control, so the text reads back with bare
    // line feeds.
    host.setProgressText("Elemente zählen.\r\nBitte warten...");
    EXPECT_EQ(win::controlText(window, progressControl::text), "Elemente zählen.\nBitte warten...");

    // Opening another replaces it: there is never more than one.
    host.openProgress("Second");
    EXPECT_NE(host.progressWindow(), nullptr);
    EXPECT_EQ(win::windowText(host.progressWindow()), "Second");
    host.closeProgress();
    EXPECT_EQ(host.progressWindow(), nullptr);
    // There is no window left to take the text; the call must simply return.
    host.setProgressText("after the close nothing happens");
}

TEST_F(WindowHostTest, aStreamOfProgressTextsStillShowsTheLatestAfterAPause)
{
    // Importers report every vertex; the window keeps up without repainting for each.
    host.openProgress("Load PLG-File: big.plg");
    win::Window* window = host.progressWindow();
    // No pause between the calls, so most repaints may be put off, but the control must hold the
    // last text at once.
    for (int vertex = 1; vertex <= 2000; ++vertex)
        host.setProgressText("Vertex " + std::to_string(vertex));
    EXPECT_EQ(win::controlText(window, progressControl::text), "Vertex 2000") << "the next repaint shows the latest";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    host.setProgressText("Parsing syntax...");
    EXPECT_EQ(win::controlText(window, progressControl::text), "Parsing syntax...");
}

// Notes what the progress window says, on the screen, when a message box comes up.
class ProgressNotingUi final : public win::Ui {
public:
    // Must be set before the first message box, since calling an empty std::function throws.
    std::function<std::string()> look;
    std::vector<std::string> seen;
    Answer messageBox(std::string_view, std::string_view, Buttons) override
    {
        // Looks before answering, so the note shows the window at the moment the box would cover
        // the work.
        seen.push_back(look());
        return Answer::Ok;
    }
    // The other dialogs answer as if cancelled, with an empty name or no value.
    std::string inputBox(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::string openFileName(const win::FileDialogRequest&) override { return {}; }
    std::string saveFileName(const win::FileDialogRequest&) override { return {}; }
    std::optional<gdi::Colour> chooseColour(gdi::Colour) override { return std::nullopt; }
    std::optional<int> trackPopupMenu(std::string_view, win::Point) override { return std::nullopt; }
};

TEST_F(WindowHostTest, aMessageBoxDuringALoadComesAfterTheLatestProgressText)
{
    // The reader's texts follow each other within milliseconds; the message about a bad
    // line must not stand beside a window that still says the first of them.
    ProgressNotingUi noting;
    WindowHost loading{app, noting};
    loading.openProgress("Load 3DL-File: bad.3DL");
    win::Window* window = loading.progressWindow();
    noting.look = [&] {
        // The text, and whether the screen shows its second line: "Loading..." has none.
        bool secondLine = false;
        // Tries every second pixel of the area where a second line would stand and stops at the
        // first that is not the grey of the background.
        for (int y = 40; y <= 52 && !secondLine; y += 2)
            for (int x = 90; x <= 200 && !secondLine; x += 2)
                secondLine = win::shownPixel(window, {x, y}) != gdi::Colour{192, 192, 192};
        // The suffix puts both findings into one string, so the single comparison below fails if
        // either the control or the screen is behind.
        return win::controlText(window, progressControl::text) + (secondLine ? "" : " (not on the screen)");
    };
    loading.setProgressText("Loading...");
    // Follows the first text without a pause, so its repaint may still be waiting when the message
    // box is asked for; messageBox has to bring it to the screen first.
    loading.setProgressText("Counting elements.\r\nPlease wait...");
    loading.messageBox("Unknown point no.9", "Error", Buttons::Ok);
    EXPECT_EQ(noting.seen, std::vector<std::string>{"Counting elements.\nPlease wait..."});
}

TEST_F(WindowHostTest, dialogsGoThroughTheUiAndBoxesShowTheArrow)
{
    // Answers are queued by kind of dialog: the first file name goes to the open dialog, the empty
    // one to the save dialog, where it means cancelled.
    ui.answerMessageBox(Answer::Cancel).answerFileDialog("a.3dl").answerFileDialog("");
    // Set first, so that the arrow seen after the box can only come from messageBox.
    host.setHourglass(true);
    EXPECT_EQ(win::currentCursor(app), win::CursorShape::Hourglass);
    EXPECT_EQ(host.messageBox("Text", "Title", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(win::currentCursor(app), win::CursorShape::Arrow);
    EXPECT_EQ(host.openFileName("Load", {{"Kuvix! objects", "*.3DL"}}, "noname.3dl", MustExist::Yes), "a.3dl");
    EXPECT_EQ(host.saveFileName("Save", {{"*.*;*.3DL", "*.*;*.3DL"}}, "NONAME.3DL", OverwriteQuestion::Ask), "");
    // Stops the test before the indexing below if a dialog is missing; the entries stand in the
    // order of the calls.
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(ui.shown()[1].title, "Load");
    EXPECT_EQ(ui.shown()[1].initial, "noname.3dl");
    EXPECT_EQ(ui.shown()[1].mustExist, MustExist::Yes);
    ASSERT_EQ(ui.shown()[1].filters.size(), 1u);
    EXPECT_EQ(ui.shown()[1].filters[0].pattern, "*.3DL");
    EXPECT_EQ(ui.shown()[2].overwriteQuestion, OverwriteQuestion::Ask);
}

} // namespace
} // namespace kuvix
