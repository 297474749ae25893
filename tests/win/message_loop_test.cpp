#include "win_fixture.h"

#include "platform/gdi/raster_canvas.h"
#include "tests/support/scripted_ui.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace kuvix::win::testing {
namespace {

class MessageLoop : public WindowTest {};

// The control panel's pattern: a command opens a second window, runs its loop to the end
// and returns; meanwhile the first window is disabled and takes no input at all.
TEST_F(MessageLoop, aCommandRunsASecondWindowsLoopWhileTheFirstIsDisabled)
{
    Window* panel = createWindow(app, topLevel("Panel", {100, 100, 300, 200}));
    createControl(panel, ControlKind::PushButton, 101, "&Open", {10, 10, 100, 30});
    std::vector<std::string> events;

    // Queued beforehand because runUntilClosed does not return until the panel is closed.
    whenIdle(app, [&] { clickControl(panel, 101); });
    runUntilClosed(panel, [&](const Message& message) {
        // The loop hands over everything but the panel's close request, so other messages must be
        // let through without effect.
        if (message.window != panel || message.kind != MessageKind::Command || message.id != 101) {
            return;
        }
        events.push_back("open");
        enableWindow(panel, Availability::Disabled);
        Window* dialog = createWindow(app, topLevel("Dialog", {150, 150, 200, 100}));
        createControl(dialog, ControlKind::PushButton, 1, "OK", {10, 10, 80, 25});
        // The steps capture the local dialog by reference. That holds because the inner loop
        // returns only on the close asked for by the last of them, before this handler ends.
        whenIdle(app, [&] {
            clickControl(panel, 101); // a disabled window ignores the mouse
            requestClose(panel);      // and its system menu
            sendMouse(panel, MessageKind::LeftButtonDown, {50, 150});
        });
        whenIdle(app, [&] { clickControl(dialog, 1); });
        whenIdle(app, [&] { requestClose(dialog); });
        runUntilClosed(dialog, [&](const Message& inner) {
            // Paint, Size and Move are not input and may reach a disabled window. A click or close
            // request that got through would be recorded here and spoil the expected list.
            if (inner.window == panel && inner.kind != MessageKind::Paint && inner.kind != MessageKind::Size &&
                inner.kind != MessageKind::Move) {
                events.push_back("panel took input");
            }
            if (inner.window == dialog && inner.kind == MessageKind::Command) {
                events.push_back("dialog command " + std::to_string(inner.id));
            }
        });
        destroyWindow(dialog);
        enableWindow(panel, Availability::Enabled);
        events.push_back("dialog ended");
        // Asked for only after the panel is enabled again, since a disabled window ignores the
        // request and the outer loop would then have no end.
        whenIdle(app, [&] { requestClose(panel); });
    });

    EXPECT_EQ(events, (std::vector<std::string>{"open", "dialog command 1", "dialog ended"}));
    EXPECT_TRUE(isWindowEnabled(panel));
}

// A polling loop like the view window's: every turn draws a frame off-screen and copies it
// to the window, which shows that frame before the next turn begins.
TEST_F(MessageLoop, aPollingLoopShowsEveryFrameItCopiesWithoutNewPixelMemory)
{
    WindowSpec spec = topLevel("View", {0, 0, 320, 240});
    Window* view = createWindow(app, spec);
    const Size client = clientSize(view);
    ASSERT_GT(client.width, 0);
    gdi::RasterCanvas buffer(client.width, client.height);
    // Taken before the first copy, so that every turn can prove the window still shows from the
    // same memory.
    const void* shownMemory = shownPixels(view);
    const std::vector<gdi::Colour> frames{{255, 0, 0}, {0, 128, 0}, {10, 20, 30}, {255, 255, 255}};
    // The three empty steps keep the loop turning for a while before the fourth asks for the
    // close.
    whenIdle(app, [] {});
    whenIdle(app, [] {});
    whenIdle(app, [] {});
    whenIdle(app, [&] { requestClose(view); });

    std::size_t turn = 0;
    bool closed = false;
    std::vector<gdi::Colour> seen;
    while (!closed) {
        Message message;
        // A turn takes at most one message. The turn that takes the close still draws its frame,
        // because closed is tested only at the top of the loop.
        if (peekMessage(app, message) && message.window == view && message.kind == MessageKind::Close) {
            closed = true;
        }
        // Neighbouring colours differ, also where the list wraps from index 3 to 0, so a frame
        // left over from the turn before is noticed.
        const gdi::Colour colour = frames[turn % frames.size()];
        buffer.setSolidBrush(colour);
        // With the outline in the brush colour, the whole rectangle is one colour.
        buffer.setForeground(colour);
        buffer.rectangle(0, 0, client.width, client.height);
        bitBlt(view, 0, 0, buffer);
        seen.push_back(shownPixel(view, {client.width / 2, client.height / 2}));
        EXPECT_EQ(seen.back(), colour) << "turn " << turn;
        EXPECT_EQ(shownPixels(view), shownMemory) << "turn " << turn;
        ++turn;
    }
    // A lower bound, because messages from creating the window can take up turns of their own.
    EXPECT_GE(turn, 4u);
}

// The control panel installs its own procedure: it swallows some commands and turns
// others into messages of its own; everything else reaches the loop unchanged.
TEST_F(MessageLoop, aWindowProcedureSeesMessagesBeforeTheLoop)
{
    Window* panel = createWindow(app, topLevel("Panel", {0, 0, 300, 200}));
    createControl(panel, ControlKind::PushButton, 2, "&Quit", {10, 10, 80, 25});
    createControl(panel, ControlKind::PushButton, 10, "&Tab", {10, 40, 80, 25});
    createControl(panel, ControlKind::PushButton, 100, "&Go", {10, 70, 80, 25});
    int tabsHandled = 0;
    // Handled keeps a message from the loop, PassOn lets it through.
    setWindowProcedure(panel, [&](Message& message) {
        if (message.kind == MessageKind::Command && message.id == 2) {
            // Button 2 never shows up as a command; the loop sees only this Close and ends on it.
            postMessage(app, Message{.window = panel, .kind = MessageKind::Close});
            return Disposition::Handled;
        }
        if (message.kind == MessageKind::Command && message.id == 10) {
            ++tabsHandled;
            return Disposition::Handled;
        }
        return Disposition::PassOn;
    });
    whenIdle(app, [&] {
        clickControl(panel, 10);
        clickControl(panel, 100);
        // Clicked last: its Close ends the loop, so command 100 has to be ahead of it in the
        // queue.
        clickControl(panel, 2);
    });
    std::vector<int> commands;
    runUntilClosed(panel, [&](const Message& message) {
        if (message.kind == MessageKind::Command) {
            commands.push_back(message.id);
        }
    });
    EXPECT_EQ(tabsHandled, 1);
    EXPECT_EQ(commands, std::vector<int>{100});
}

TEST_F(MessageLoop, getMessageReportsAWaitTheTestDidNotScript)
{
    Window* window = createWindow(app, topLevel("Idle", {0, 0, 200, 100}));
    // No step is queued, so nothing could ever close the window. The wait throws instead of
    // hanging the test run.
    EXPECT_THROW(runUntilClosed(window, [](const Message&) {}), ScriptError);
}

TEST_F(MessageLoop, destroyingAWindowDropsItsPendingMessages)
{
    Window* window = createWindow(app, topLevel("Gone", {0, 0, 200, 100}));
    createControl(window, ControlKind::PushButton, 1, "OK", {10, 10, 80, 25});
    // The command and the close request are both left unread; delivered later, they would carry a
    // pointer to a window that is gone.
    clickControl(window, 1);
    requestClose(window);
    destroyWindow(window);
    Message message;
    EXPECT_FALSE(peekMessage(app, message));
}

// Dropping what is pending after a dialog: the oldest messages, at most as many as asked,
// the calls the desktop has already delivered among them; no window procedure sees them,
// and what the person does next stays.
TEST_F(MessageLoop, discardingPendingMessagesDropsOnlyWhatIsPendingNow)
{
    struct Case {
        int queued;     // commands 1, 2, ... in the queue
        bool delivered; // one more command in a call the desktop delivered, not yet taken in
        int most;
        std::vector<int> left; // the commands the loop still gets, then the person's 99
    };
    for (const Case& c : {Case{3, false, 10, {99}}, Case{12, false, 10, {11, 12, 99}}, Case{2, true, 10, {99}},
                          Case{2, true, 2, {3, 99}}, Case{0, false, 10, {99}}}) {
        Window* window = createWindow(app, topLevel("Sheet", {0, 0, 300, 200}));
        createControl(window, ControlKind::PushButton, 99, "Next", {40, 10, 20, 20});
        const auto command = [this, window](int id) {
            postMessage(app, Message{.window = window, .kind = MessageKind::Command, .id = id});
        };
        Message opening; // the window's first paint and size
        while (peekMessage(app, opening)) {
        }
        int seenByProcedure = 0;
        setWindowProcedure(window, [&](Message& message) {
            seenByProcedure += message.kind == MessageKind::Command ? 1 : 0;
            return Disposition::PassOn;
        });
        for (int id = 1; id <= c.queued; ++id)
            command(id);
        if (c.delivered)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [command, id = c.queued + 1] { command(id); }, Qt::QueuedConnection);
        discardPendingMessages(app, c.most);
        EXPECT_EQ(seenByProcedure, 0);
        whenIdle(app, [&] { clickControl(window, 99); });
        whenIdle(app, [&] { requestClose(window); });
        std::vector<int> left;
        runUntilClosed(window, [&](const Message& message) {
            if (message.kind == MessageKind::Command)
                left.push_back(message.id);
        });
        EXPECT_EQ(left, c.left) << c.queued << " queued, delivered " << c.delivered << ", at most " << c.most;
        destroyWindow(window);
    }
}

} // namespace
} // namespace kuvix::win::testing
