#include "shell/window_host.h"

#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/cursor.h"
#include "platform/win/window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

#include <chrono>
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
    WindowHost host{app, ui};
};

TEST_F(WindowHostTest, progressWindowIsCentredAndShowsItsTextOnSeveralLines)
{
    host.openProgress("Lade DEMO.3DL");
    win::Window* window = host.progressWindow();
    ASSERT_NE(window, nullptr);
    const win::Size screen = win::screenSize(app);
    EXPECT_EQ(win::windowRect(window), (win::Rect{(screen.width - 300) / 2, (screen.height - 147) / 2, 300, 147}));
    EXPECT_EQ(win::windowText(window), "Lade DEMO.3DL");
    EXPECT_EQ(win::controlText(window, progressControl::text), "");

    host.setProgressText("Elemente zählen.\r\nBitte warten...");
    EXPECT_EQ(win::controlText(window, progressControl::text), "Elemente zählen.\nBitte warten...");

    // Opening another replaces it: there is never more than one.
    host.openProgress("Second");
    EXPECT_NE(host.progressWindow(), nullptr);
    EXPECT_EQ(win::windowText(host.progressWindow()), "Second");
    host.closeProgress();
    EXPECT_EQ(host.progressWindow(), nullptr);
    host.setProgressText("after the close nothing happens");
}

TEST_F(WindowHostTest, aStreamOfProgressTextsStillShowsTheLatestAfterAPause)
{
    // Importers report every vertex; the window keeps up without repainting for each.
    host.openProgress("Load PLG-File: big.plg");
    win::Window* window = host.progressWindow();
    for (int vertex = 1; vertex <= 2000; ++vertex)
        host.setProgressText("Vertex " + std::to_string(vertex));
    EXPECT_EQ(win::controlText(window, progressControl::text).rfind("Vertex ", 0), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    host.setProgressText("Parsing syntax...");
    EXPECT_EQ(win::controlText(window, progressControl::text), "Parsing syntax...");
}

TEST_F(WindowHostTest, dialogsGoThroughTheUiAndBoxesShowTheArrow)
{
    ui.answerMessageBox(Answer::Cancel).answerFileDialog("a.3dl").answerFileDialog("");
    host.setHourglass(true);
    EXPECT_EQ(win::currentCursor(app), win::CursorShape::Hourglass);
    EXPECT_EQ(host.messageBox("Text", "Title", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(win::currentCursor(app), win::CursorShape::Arrow);
    EXPECT_EQ(host.openFileName("Load", {{"Kuvix! objects", "*.3DL"}}, "noname.3dl", MustExist::Yes), "a.3dl");
    EXPECT_EQ(host.saveFileName("Save", {{"*.*;*.3DL", "*.*;*.3DL"}}, "NONAME.3DL", OverwriteQuestion::Ask), "");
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
