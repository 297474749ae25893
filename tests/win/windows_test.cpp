#include "win_fixture.h"

#include "platform/gdi/raster_canvas.h"
#include "platform/win/cursor.h"
#include "platform/win/keys.h"
#include "platform/win/window_state.h"

#include <QKeyEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include <chrono>
#include <thread>
#include <vector>

namespace kuvix::win::testing {
namespace {

// The parts of a message the input test compares. The defaulted comparison lets whole vectors be
// matched, so the order of messages counts as well.
struct Seen {
    MessageKind kind;
    Point position;
    int key;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class Windows : public WindowTest {
protected:
    // Each call returns only what has arrived since the last one, in order, and leaves the queue
    // empty.
    std::vector<Message> drain()
    {
        std::vector<Message> taken;
        Message message;
        while (peekMessage(app, message)) {
            taken.push_back(message);
        }
        return taken;
    }

    // Tells whether a message of this kind came for this very window; how many came and in what
    // order is left open.
    static bool contains(const std::vector<Message>& messages, const Window* window, MessageKind kind)
    {
        for (const Message& message : messages) {
            if (message.window == window && message.kind == kind) {
                return true;
            }
        }
        return false;
    }
};

// Sizes are the old desktop's outer sizes; the client area is what is left inside the
// frame and caption, and below the menu bar.
TEST_F(Windows, theOuterRectangleHoldsFrameCaptionAndClientArea)
{
    WindowSpec spec = topLevel("Kuvix! 2.0", {20, 30, 594, 430});
    Window* panel = createWindow(app, spec);
    // A fixed frame takes one pixel on each side and the caption 19 rows: 594 by 430 leaves 592 by
    // 409.
    EXPECT_EQ(clientSize(panel), (Size{594 - 2, 430 - 19 - 2}));
    EXPECT_EQ(windowRect(panel), (Rect{20, 30, 594, 430}));

    spec.style = WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::SizingBorder;
    spec.rect = {0, 0, 200, 150};
    Window* preview = createWindow(app, spec);
    // The sizing border is four pixels on each side, so 200 by 150 leaves 192 by 123.
    EXPECT_EQ(clientSize(preview), (Size{200 - 8, 150 - 19 - 8}));

    WindowSpec child;
    child.kind = WindowKind::Child;
    child.parent = panel;
    // Without frame or caption nothing is taken off, and the client area equals the rectangle.
    child.style = WindowStyle::None;
    child.rect = {0, 0, 30, 400};
    EXPECT_EQ(clientSize(createWindow(app, child)), (Size{30, 400}));
}

// What a window asks the window manager for: a dialog's frame is a dialog's, and the title
// bar's minimise and maximise boxes are there only where the style has them.
TEST_F(Windows, aWindowAsksForTheFrameAndTitleBoxesOfItsStyle)
{
    struct Case {
        const char* name;
        WindowStyle style;
        bool dialog, minimise, maximise;
    };
    const WindowStyle captioned = WindowStyle::Caption | WindowStyle::SystemMenu;
    for (const Case& c : {
             Case{"fixed window", captioned, false, false, false},
             Case{"dialog", captioned | WindowStyle::DialogFrame, true, false, false},
             Case{"sizable frame", captioned | WindowStyle::SizingBorder | WindowStyle::MinimiseBox | WindowStyle::MaximiseBox,
                  false, true, true},
             Case{"maximisable", captioned | WindowStyle::SizingBorder | WindowStyle::MaximiseBox, false, false, true},
         }) {
        WindowSpec spec = topLevel(c.name, {10, 10, 300, 200});
        spec.style = c.style;
        Window* window = createWindow(app, spec);
        const Qt::WindowFlags flags = checked(window).frame->windowFlags();
        EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Dialog, c.dialog) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise) << c.name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << c.name;
        destroyWindow(window);
    }
}

TEST_F(Windows, sizingMovingAndMinimisingAreReported)
{
    WindowSpec spec = topLevel("Preview", {100, 60, 200, 150});
    spec.style = WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::SizingBorder |
                 WindowStyle::MinimiseBox | WindowStyle::MaximiseBox;
    Window* preview = createWindow(app, spec);
    drain();

    // The corner stays and only the size changes. The Size message carries the client size, 292 by
    // 223, not the outer 300 by 250.
    moveWindow(preview, {100, 60, 300, 250});
    std::vector<Message> messages = drain();
    ASSERT_TRUE(contains(messages, preview, MessageKind::Size));
    for (const Message& message : messages) {
        if (message.kind == MessageKind::Size) {
            EXPECT_EQ(message.size, (Size{300 - 8, 250 - 19 - 8}));
        }
    }
    EXPECT_TRUE(contains(messages, preview, MessageKind::Paint)) << "a larger window needs drawing";
    EXPECT_EQ(windowCanvas(preview).width(), 292) << "the surface follows the client size";

    // The reverse case: the same size at another place must report a Move and no Size.
    moveWindow(preview, {150, 80, 300, 250});
    messages = drain();
    EXPECT_TRUE(contains(messages, preview, MessageKind::Move));
    EXPECT_FALSE(contains(messages, preview, MessageKind::Size));

    showWindow(preview, ShowState::Minimised);
    EXPECT_TRUE(contains(drain(), preview, MessageKind::Minimise));
    // Restoring must ask for a repaint, as the program has to draw the content again.
    showWindow(preview, ShowState::Normal);
    EXPECT_TRUE(contains(drain(), preview, MessageKind::Paint));
}

TEST_F(Windows, aTopmostWindowStaysShownWhenTheFlagChanges)
{
    Window* player = createWindow(app, topLevel("Kuvplay! presents: DEMO.3DL", {0, 0, 300, 200}));
    EXPECT_FALSE(isTopmost(player));
    setTopmost(player, true);
    EXPECT_TRUE(isTopmost(player));
    // Changing the flag must not hide the window as a side effect.
    EXPECT_TRUE(isWindowVisible(player));
    setWindowText(player, "Kuvplay! presents: TISCH.3DL");
    EXPECT_EQ(windowText(player), "Kuvplay! presents: TISCH.3DL");
}

// The editor's sheet: a document window in its frame, with its own caption, close box and
// scroll bars. Closing it is only a request, which the editor reads as New.
TEST_F(Windows, aDocumentWindowReportsItsCloseRequestAndScrolling)
{
    WindowSpec frameSpec = topLevel("Kuvix: Tool!", {0, 0, 640, 480});
    frameSpec.style = WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::SizingBorder;
    Window* frame = createWindow(app, frameSpec);
    WindowSpec sheetSpec;
    sheetSpec.kind = WindowKind::Document;
    sheetSpec.parent = frame;
    sheetSpec.caption = "Task";
    sheetSpec.rect = {29, 0, 400, 300};
    sheetSpec.style = WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::MinimiseBox |
                      WindowStyle::MaximiseBox | WindowStyle::VerticalScroll | WindowStyle::HorizontalScroll;
    Window* sheet = createWindow(app, sheetSpec);
    drain();

    setScrollRange(sheet, ScrollBar::Vertical, 0, 1250);
    setScrollPos(sheet, ScrollBar::Vertical, 285);
    setScrollRange(sheet, ScrollBar::Horizontal, 0, 1250);
    setScrollPos(sheet, ScrollBar::Horizontal, 5000);
    EXPECT_EQ(scrollPos(sheet, ScrollBar::Vertical), 285);
    EXPECT_EQ(scrollPos(sheet, ScrollBar::Horizontal), 1250) << "a position is kept inside the range";
    setScrollRange(sheet, ScrollBar::Horizontal, 0, 100);
    EXPECT_EQ(scrollPos(sheet, ScrollBar::Horizontal), 100);

    // The keys go to the sheet, not to a button of the tool bar beside it.
    WindowSpec barSpec;
    barSpec.kind = WindowKind::Child;
    barSpec.parent = frame;
    barSpec.rect = {0, 0, 30, 300};
    barSpec.style = WindowStyle::None;
    Window* bar = createWindow(app, barSpec);
    createControl(bar, ControlKind::OwnerDrawButton, 100, "", {1, 1, 24, 22});
    setFocus(bar, 100);
    EXPECT_FALSE(windowHasFocus(sheet));
    focusWindow(sheet);
    EXPECT_TRUE(windowHasFocus(sheet));
    EXPECT_EQ(focusedControl(bar), 0);
    drain();

    requestClose(sheet);
    std::vector<Message> messages = drain();
    EXPECT_TRUE(contains(messages, sheet, MessageKind::Close));
    EXPECT_FALSE(contains(messages, frame, MessageKind::Close));
    EXPECT_TRUE(isWindowVisible(sheet)) << "the program decides what a close request does";
    EXPECT_EQ(windowText(sheet), "Task");
    destroyWindow(frame); // takes the sheet along
}

TEST_F(Windows, mouseAndKeysOfTheClientAreaBecomeMessages)
{
    Window* view = createWindow(app, topLevel("View", {0, 0, 320, 240}));
    drain();
    sendMouse(view, MessageKind::MouseMove, {10, 20});
    sendMouse(view, MessageKind::RightButtonDown, {11, 21});
    EXPECT_TRUE(buttonDown(app, MouseButton::Right));
    sendMouse(view, MessageKind::RightButtonUp, {11, 21});
    EXPECT_FALSE(buttonDown(app, MouseButton::Right));
    sendKey(view, 'A');
    sendKey(view, 'X', Alt::Down);
    sendKey(view, 0x13 /* Pause */);
    sendKey(view, 0x03 /* Ctrl+Break */);

    std::vector<Seen> seen;
    for (const Message& message : drain()) {
        if (message.window == view && message.kind != MessageKind::Paint) {
            seen.push_back({message.kind, message.position, message.key});
        }
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{MessageKind::MouseMove, {10, 20}, 0},
                                       {MessageKind::RightButtonDown, {11, 21}, 0},
                                       {MessageKind::RightButtonUp, {11, 21}, 0},
                                       {MessageKind::KeyDown, {}, 'A'},
                                       {MessageKind::Character, {}, 'a'},
                                       {MessageKind::KeyUp, {}, 'A'},
                                       {MessageKind::SystemKeyDown, {}, 'X'},
                                       {MessageKind::SystemKeyUp, {}, 'X'},
                                       {MessageKind::KeyDown, {}, 0x13},
                                       {MessageKind::KeyUp, {}, 0x13},
                                       {MessageKind::KeyDown, {}, 0x03},
                                       {MessageKind::KeyUp, {}, 0x03}}));
}

// Ctrl+Break is Ctrl with the Pause/Break key. Under X11 that key held with Ctrl arrives
// as the keysym Break, for which Qt has no key of its own (key 0); other platforms report
// Pause with the Ctrl modifier.
TEST_F(Windows, ctrlWithThePauseKeyIsCtrlBreakInEitherForm)
{
    constexpr quint32 pauseKeysym = 0xff13;
    constexpr quint32 breakKeysym = 0xff6b;
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        quint32 keysym;
        int virtualKey;
    };
    for (const Case& sample : {Case{0, Qt::ControlModifier, breakKeysym, key::cancel},
                               Case{Qt::Key_Pause, Qt::ControlModifier, pauseKeysym, key::cancel},
                               Case{Qt::Key_Pause, Qt::NoModifier, pauseKeysym, key::pause},
                               Case{0, Qt::NoModifier, 0xfe03 /* a key Qt does not know */, key::unknown},
                               Case{Qt::Key_A, Qt::ControlModifier, 'a', 'A'}}) {
        const QKeyEvent event(QEvent::KeyPress, sample.qtKey, sample.modifiers, 0, sample.keysym, 0);
        EXPECT_EQ(virtualKeyOf(event), sample.virtualKey) << std::hex << sample.qtKey << " " << sample.keysym;
    }
}

TEST_F(Windows, altF4IsACloseRequest)
{
    Window* view = createWindow(app, topLevel("View", {0, 0, 320, 240}));
    drain();
    sendKey(view, 0x73 /* F4 */, Alt::Down);
    // Only the presence of the close request is checked; key messages beside it are allowed.
    EXPECT_TRUE(contains(drain(), view, MessageKind::Close));
}

// The saver puts the pointer in the corner and the view window moves it to a saved view's
// place; the pointer never leaves the screen.
TEST_F(Windows, theCursorStaysOnTheScreenAndMapsToClientPixels)
{
    const Size screen = screenSize(app);
    // Width and height lie one past the last pixel, so the pointer ends up at width - 1 and height
    // - 1.
    setCursorPos(app, screen.width, screen.height);
    EXPECT_EQ(getCursorPos(app), (Point{screen.width - 1, screen.height - 1}));
    setCursorPos(app, -5, 10);
    // Each axis is limited by itself: -5 becomes 0 while 10 is kept.
    EXPECT_EQ(getCursorPos(app), (Point{0, 10}));

    Window* view = createWindow(app, topLevel("View", {40, 50, 320, 240}));
    // The origin is asked for and not worked out from {40, 50}, because the client area starts
    // inside the frame and below the caption. Going there and back must give the same pixel.
    const Point origin = clientToScreen(view, {0, 0});
    EXPECT_EQ(screenToClient(view, {origin.x + 7, origin.y + 9}), (Point{7, 9}));

    setCursor(app, CursorShape::Hourglass);
    EXPECT_EQ(currentCursor(app), CursorShape::Hourglass);
    setCursor(app, CursorShape::Arrow);
    EXPECT_EQ(currentCursor(app), CursorShape::Arrow);
}

// Drawing straight on a window (the editor's sheet) is shown by the next look at the queue,
// also when the loop waits and draws through a canvas it kept.
TEST_F(Windows, drawingOnTheWindowSurfaceIsShownByTheNextTurn)
{
    Window* sheet = createWindow(app, topLevel("Sheet", {0, 0, 320, 240}));
    drain();
    // The reference is kept across both halves of the test, the way a program holds on to its
    // canvas between turns.
    gdi::RasterCanvas& canvas = windowCanvas(sheet);
    canvas.setForeground(gdi::Colour{255, 0, 0});
    canvas.setSolidBrush(gdi::Colour{255, 0, 0});
    canvas.rectangle(10, 10, 50, 50);
    // This look at the queue is what brings the drawing to the screen; its messages are not
    // needed.
    drain();
    EXPECT_EQ(shownPixel(sheet, {30, 30}), (gdi::Colour{255, 0, 0}));

    // The outline colour is still red. The pixel at 30, 30 is well inside the rectangle, so it
    // shows the new brush.
    canvas.setSolidBrush(gdi::Colour{0, 0, 255});
    canvas.rectangle(10, 10, 50, 50);
    // The second half goes through the waiting loop, so the drawing has to appear there too and
    // not only when polling.
    whenIdle(app, [&] { requestClose(sheet); });
    runUntilClosed(sheet, [](const Message&) {});
    EXPECT_EQ(shownPixel(sheet, {30, 30}), (gdi::Colour{0, 0, 255}));
}

} // namespace
} // namespace kuvix::win::testing
namespace kuvix::win::testing {

// Under a window manager (window_manager_test.sh runs this with one on a fresh Xvfb) a
// window's rectangle is its outer one, frame included, also for a window that belongs to
// another and so has its native window early: it stands where an unowned one of the same
// rectangle stands. Without a frame around windows there is nothing to compare.
TEST(UnderAWindowManager, anOwnedWindowIsPlacedByItsFrameAsAnyOther)
{
    static int argc = 1;
    static char name[] = "kuvix-win-test";
    static char* argv[] = {name, nullptr};
    Application app{argc, argv};
    if (headless(app))
        GTEST_SKIP() << "no window manager on this display (window_manager_test.sh runs it with one)";
    WindowSpec ownerSpec;
    ownerSpec.caption = "owner";
    ownerSpec.rect = {0, 0, 1024, 768};
    ownerSpec.style = WindowStyle::Caption;
    Window* owner = createWindow(app, ownerSpec);
    showWindow(owner, ShowState::Normal);
    WindowSpec spec;
    spec.rect = {399, 295, 325, 178};
    spec.style = WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::DialogFrame;
    spec.caption = "unowned";
    Window* unowned = createWindow(app, spec);
    spec.caption = "owned";
    spec.owner = owner;
    spec.rect.x += 200;
    Window* owned = createWindow(app, spec);
    showWindow(unowned, ShowState::Normal);
    showWindow(owned, ShowState::Normal);
    // The window manager frames the windows in its own time.
    bool framed = false;
    for (int turn = 0; turn < 200 && !framed; ++turn) {
        Message message;
        peekMessage(app, message);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        framed = clientToScreen(unowned, {0, 0}).y > 295 && clientToScreen(owned, {0, 0}).y > 295;
    }
    if (!framed)
        GTEST_SKIP() << "no window manager frames the windows";
    const Point unownedClient = clientToScreen(unowned, {0, 0});
    const Point ownedClient = clientToScreen(owned, {0, 0});
    EXPECT_EQ(ownedClient.x - 200, unownedClient.x);
    EXPECT_EQ(ownedClient.y, unownedClient.y) << "the owned window's frame, not its client area, is at y 295";
    EXPECT_EQ(windowRect(owned).y, 295);
}

// A window without a sizing border that the program shows maximised (a program started so)
// covers the screen under a window manager, which keeps a window of fixed size as it is
// unless the limit is lifted; shown normally again it has its own fixed size once more.
TEST(UnderAWindowManager, aFixedWindowShownMaximisedCoversTheScreenAndIsFixedAgainAfter)
{
    static int argc = 1;
    static char name[] = "kuvix-win-test";
    static char* argv[] = {name, nullptr};
    Application app{argc, argv};
    if (headless(app))
        GTEST_SKIP() << "no window manager on this display (window_manager_test.sh runs it with one)";
    WindowSpec spec;
    spec.caption = "fixed";
    spec.rect = {100, 100, 594, 430};
    spec.style = WindowStyle::Caption | WindowStyle::SystemMenu;
    Window* window = createWindow(app, spec);
    auto waitFor = [&](auto done) {
        for (int turn = 0; turn < 300 && !done(); ++turn) {
            Message message;
            peekMessage(app, message);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    };
    showWindow(window, ShowState::Maximised);
    const Size screen = screenSize(app);
    EXPECT_TRUE(waitFor([&] { return clientSize(window).width > screen.width - 40; }))
        << "client " << clientSize(window).width << " x " << clientSize(window).height << " on a screen "
        << screen.width << " wide";
    EXPECT_TRUE(waitFor([&] { return showState(window) == ShowState::Maximised; }));
    showWindow(window, ShowState::Normal);
    EXPECT_TRUE(waitFor([&] { return windowRect(window).width == 594 && windowRect(window).height == 430; }))
        << windowRect(window).width << " x " << windowRect(window).height;
    destroyWindow(window);
}

// A window manager that is still starting may take the request to show a window and drop
// it (openbox does so now and then). Here a stand-in for one, on a display without another,
// drops the first request and carries out the next: the window asks once more by itself
// and is on the screen within a second. window_manager_test.sh runs this before openbox.
TEST(WithoutAWindowManager, aWindowWhoseShowingWasDroppedAsksAgain)
{
    static int argc = 1;
    static char name[] = "kuvix-win-test";
    static char* argv[] = {name, nullptr};
    Application app{argc, argv};
    if (headless(app))
        GTEST_SKIP() << "needs an X11 display (window_manager_test.sh gives it one)";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused(
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &redirect)),
        &std::free);
    if (refused) {
        xcb_disconnect(connection);
        GTEST_SKIP() << "another window manager runs";
    }

    WindowSpec spec;
    spec.caption = "dropped once";
    spec.rect = {100, 100, 300, 200};
    spec.style = WindowStyle::Caption | WindowStyle::SystemMenu;
    Window* window = createWindow(app, spec);
    showWindow(window, ShowState::Normal);
    int requests = 0;
    bool shown = false;
    for (int turn = 0; turn < 150 && !shown; ++turn) {
        Message message;
        peekMessage(app, message);
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_REQUEST && ++requests > 1) {
                xcb_map_window(connection, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
                xcb_flush(connection);
            }
            std::free(event);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        shown = checked(window).frame->windowHandle()->isExposed();
    }
    xcb_disconnect(connection);
    EXPECT_GE(requests, 2) << "the window asked again";
    EXPECT_TRUE(shown);
}

} // namespace kuvix::win::testing
