#include "win_fixture.h"

#include "platform/gdi/raster_canvas.h"

#include <string>
#include <vector>

namespace kuvix::win::testing {
namespace {

class Controls : public WindowTest {
protected:
    // Built after the WindowTest base, whose app it needs. Every test gets a fresh window, so
    // control ids can be reused between tests.
    Window* window = createWindow(app, topLevel("Controls", {0, 0, 400, 300}));

    // Every message pending now, taken as the window's loop would take them.
    std::vector<Message> drain()
    {
        std::vector<Message> taken;
        Message message;
        while (peekMessage(app, message)) {
            if (message.kind == MessageKind::Command || message.kind == MessageKind::VerticalScroll) {
                taken.push_back(message);
            }
        }
        return taken;
    }

    // Reduces messages to id and notification, so that a whole sequence can be compared, order
    // included, in one check.
    static std::vector<std::pair<int, Notification>> commands(const std::vector<Message>& messages)
    {
        std::vector<std::pair<int, Notification>> seen;
        for (const Message& message : messages) {
            seen.emplace_back(message.id, message.notification);
        }
        return seen;
    }
};

// The page handlers read a field on every notification, and a spin step relies on the
// field reporting the text it writes back: both typing and setting report a change.
TEST_F(Controls, editFieldsReportEveryChangeTypedOrSet)
{
    createControl(window, ControlKind::Edit, 216, "350", {233, 198, 130, 23}, ControlStyle::AlignRight);
    // Discards whatever creating the field queued, so that only the typing is counted.
    drain();
    typeText(window, 216, "12");
    const std::vector<Message> typed = drain();
    setControlText(window, 216, "351");
    const std::vector<Message> set = drain();

    // Two typed characters give two changes, one per character; setting a whole text gives one.
    EXPECT_EQ(commands(typed), (std::vector<std::pair<int, Notification>>{{216, Notification::Change},
                                                                          {216, Notification::Change}}));
    EXPECT_EQ(commands(set), (std::vector<std::pair<int, Notification>>{{216, Notification::Change}}));
    EXPECT_EQ(controlText(window, 216), "351");
}

TEST_F(Controls, multiLineTextKeepsItsLineBreaks)
{
    createControl(window, ControlKind::MultiLineEdit, 107, "first\r\nsecond", {5, 5, 300, 100},
                  ControlStyle::AlignCentre);
    EXPECT_EQ(controlText(window, 107), "first\r\nsecond");
    // The empty line between the two breaks must survive as well, so the breaks may be neither
    // merged nor converted.
    setControlText(window, 107, "a\r\n\r\nb");
    EXPECT_EQ(controlText(window, 107), "a\r\n\r\nb");
}

TEST_F(Controls, comboBoxKeepsItsListSortedAndReportsTypingAndChoosing)
{
    createControl(window, ControlKind::ComboBox, 319, "", {110, 107, 200, 150});
    // Added out of order and in mixed case. "stuhl" ends up between "Bank" and "Tisch", so sorting
    // ignores case; by character code the small s would come last.
    for (const char* label : {"Tischlampe", "stuhl", "Tisch", "Bank"}) {
        addComboString(window, 319, label);
    }
    setControlText(window, 319, "Ti");
    // Removes the messages of the setup, so that the next drain shows the typed letter alone.
    drain();
    EXPECT_EQ(comboStrings(window, 319), (std::vector<std::string>{"Bank", "stuhl", "Tisch", "Tischlampe"}));
    EXPECT_EQ(controlText(window, 319), "Ti") << "filling the list leaves the edit part alone";

    typeText(window, 319, "s");
    // Typing in a combo box reports EditChange, not the Change of a plain edit field, so a handler
    // has to tell the two apart.
    EXPECT_EQ(commands(drain()), (std::vector<std::pair<int, Notification>>{{319, Notification::EditChange}}));
    EXPECT_EQ(controlText(window, 319), "Tis");

    // The index counts in the sorted list: 3 is "Tischlampe", although it was added first.
    chooseComboEntry(window, 319, 3);
    EXPECT_EQ(commands(drain()), (std::vector<std::pair<int, Notification>>{{319, Notification::SelectionChange}}));
    EXPECT_EQ(controlText(window, 319), "Tischlampe");

    // Only the list is emptied; the text in the edit part stays.
    clearComboList(window, 319);
    EXPECT_TRUE(comboStrings(window, 319).empty());
    EXPECT_EQ(controlText(window, 319), "Tischlampe");
}

// Radio buttons form groups in creation order: the first of each group starts it, as the
// option rows of the control panel do.
TEST_F(Controls, radioButtonsSelectWithinTheirGroupOnly)
{
    createControl(window, ControlKind::StaticText, 420, "Background:", {40, 111, 80, 20});
    // This button opens a group that also takes in 422. The frame and the text created after them
    // do not matter, because 418 starts the next group itself.
    createControl(window, ControlKind::RadioButton, 421, "white", {170, 111, 64, 20}, ControlStyle::GroupStart);
    createControl(window, ControlKind::RadioButton, 422, "black", {250, 111, 75, 20});
    createControl(window, ControlKind::BlackFrame, 409, "", {33, 106, 401, 30});
    createControl(window, ControlKind::StaticText, 417, "3D-vision:", {40, 145, 90, 20});
    createControl(window, ControlKind::RadioButton, 418, "On", {170, 145, 40, 20}, ControlStyle::GroupStart);
    createControl(window, ControlKind::RadioButton, 419, "Off", {250, 145, 50, 20});
    // Setting a check mark from code is silent: nothing is drained before the clicks, yet only the
    // two clicks are reported below.
    setCheck(window, 422, Check::Checked);
    setCheck(window, 419, Check::Checked);

    clickControl(window, 421);
    clickControl(window, 418);
    EXPECT_EQ(commands(drain()), (std::vector<std::pair<int, Notification>>{{421, Notification::Clicked},
                                                                            {418, Notification::Clicked}}));
    EXPECT_TRUE(isChecked(window, 421));
    EXPECT_FALSE(isChecked(window, 422));
    EXPECT_TRUE(isChecked(window, 418));
    EXPECT_FALSE(isChecked(window, 419));

    // The text-label dialog clears a whole group when its field is edited.
    setCheck(window, 418, Check::Unchecked);
    EXPECT_FALSE(isChecked(window, 418));
    EXPECT_FALSE(isChecked(window, 419));
    clickControl(window, 419);
    EXPECT_TRUE(isChecked(window, 419));
}

TEST_F(Controls, aScrollBarControlIsASpinButton)
{
    createControl(window, ControlKind::ScrollBar, 221, "", {364, 197, 20, 25});
    // Each click on an arrow sends two messages, the direction and then EndScroll. A handler that
    // stepped on every scroll message would step twice per click.
    clickScrollArrow(window, 221, ScrollCode::LineUp);
    clickScrollArrow(window, 221, ScrollCode::LineDown);
    // The third click falls on a disabled control and adds nothing, which leaves four messages
    // instead of six.
    enableControl(window, 221, Availability::Disabled);
    clickScrollArrow(window, 221, ScrollCode::LineUp);

    std::vector<std::pair<int, ScrollCode>> seen;
    for (const Message& message : drain()) {
        EXPECT_EQ(message.kind, MessageKind::VerticalScroll);
        seen.emplace_back(message.id, message.scrollCode);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, ScrollCode>>{{221, ScrollCode::LineUp},
                                                              {221, ScrollCode::EndScroll},
                                                              {221, ScrollCode::LineDown},
                                                              {221, ScrollCode::EndScroll}}));
}

TEST_F(Controls, hiddenAndDisabledControlsTakeNoClicks)
{
    createControl(window, ControlKind::PushButton, 233, "&Palette", {53, 327, 105, 40});
    createControl(window, ControlKind::PushButton, 315, "P&alette", {53, 181, 105, 40}, ControlStyle::Hidden);
    enableControl(window, 233, Availability::Disabled);
    clickControl(window, 233);
    clickControl(window, 315);
    // Neither click reports anything, the one on the disabled button as little as the one on the
    // hidden button.
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(isControlEnabled(window, 233));
    EXPECT_FALSE(isControlVisible(window, 315));

    enableControl(window, 233, Availability::Enabled);
    showControl(window, 315, Visibility::Shown);
    // The same clicks now report once each, so the refused ones were not stored and delivered
    // later.
    clickControl(window, 233);
    clickControl(window, 315);
    EXPECT_EQ(commands(drain()), (std::vector<std::pair<int, Notification>>{{233, Notification::Clicked},
                                                                            {315, Notification::Clicked}}));
}

// The first control that takes the focus gets it: the disabled page card and the texts
// are passed over, then the tab order is the creation order.
TEST_F(Controls, theFocusFollowsTheCreationOrder)
{
    // Being disabled, this one is skipped although it was created first; the static text after it
    // never takes the focus, so 10 is the first candidate.
    createControl(window, ControlKind::OwnerDrawButton, 5, "", {10, 80, 300, 200}, ControlStyle::Disabled);
    createControl(window, ControlKind::StaticText, 151, "Current file:", {16, 7, 300, 20});
    createControl(window, ControlKind::OwnerDrawButton, 10, "&View", {11, 52, 90, 30});
    createControl(window, ControlKind::Edit, 208, "100", {120, 100, 100, 23});
    createControl(window, ControlKind::PushButton, 100, "&Kuvix!", {250, 100, 100, 30});
    focusFirstControl(window);
    EXPECT_EQ(focusedControl(window), 10);
    std::vector<int> order;
    // From 10 the focus goes to 208 and 100, then wraps round to 10, passing over 5 and 151 once
    // more.
    for (int step = 0; step < 3; ++step) {
        sendKey(window, 0x09 /* Tab */);
        order.push_back(focusedControl(window));
    }
    EXPECT_EQ(order, (std::vector<int>{208, 100, 10}));
    setFocus(window, 208);
    EXPECT_EQ(focusedControl(window), 208);
}

// A dialog answers Escape with its close request and Return with the press of the focused
// push button, or else of its default one; other windows and other cases get the key.
TEST_F(Controls, aDialogTakesEscapeAsCancelAndReturnAsItsDefaultButton)
{
    enum class Focus { Edit, Text, Colour, Ok };
    struct Case {
        const char* name;
        bool dialog;
        bool withDefault;
        bool defaultEnabled;
        Focus focus;
        int key;
        std::string expected; // "close", "command N" or "key N"; "" for nothing
    };
    const int escape = 0x1B, enter = 0x0D;
    for (const Case& c : {
             Case{"escape in the edit field", true, true, true, Focus::Edit, escape, "close"},
             Case{"return in the edit field", true, true, true, Focus::Edit, enter, "command 1"},
             Case{"return on another button", true, true, true, Focus::Colour, enter, "command 106"},
             Case{"return on the default button", true, true, true, Focus::Ok, enter, "command 1"},
             Case{"return in several lines", true, true, true, Focus::Text, enter, ""},
             Case{"escape in several lines", true, true, true, Focus::Text, escape, "close"},
             Case{"return without a default", true, false, true, Focus::Edit, enter, "key 13"},
             Case{"return with the default greyed", true, true, false, Focus::Edit, enter, "key 13"},
             Case{"escape in a plain window", false, true, true, Focus::Edit, escape, "key 27"},
             Case{"return in a plain window", false, true, true, Focus::Edit, enter, "key 13"},
         }) {
        WindowSpec spec = topLevel("Text label", {50, 50, 300, 270});
        if (c.dialog)
            spec.style = spec.style | WindowStyle::DialogFrame;
        Window* dialog = createWindow(app, spec);
        createControl(dialog, ControlKind::Edit, 103, "", {50, 50, 210, 25});
        createControl(dialog, ControlKind::MultiLineEdit, 107, "", {10, 85, 270, 100});
        createControl(dialog, ControlKind::PushButton, 106, "&Color", {10, 200, 130, 30});
        createControl(dialog, ControlKind::PushButton, 1, "OK", {150, 200, 130, 30},
                      c.withDefault ? (c.defaultEnabled ? ControlStyle::DefaultButton
                                                        : ControlStyle::DefaultButton | ControlStyle::Disabled)
                                    : ControlStyle::None);
        showWindow(dialog, ShowState::Normal);
        const int focused[] = {103, 107, 106, 1};
        setFocus(dialog, focused[int(c.focus)]);
        Message message;
        while (peekMessage(app, message)) {
        }
        sendKey(dialog, c.key);
        std::vector<std::string> seen;
        while (peekMessage(app, message)) {
            if (message.window != dialog)
                continue;
            if (message.kind == MessageKind::Close)
                seen.push_back("close");
            else if (message.kind == MessageKind::Command && message.notification == Notification::Clicked)
                seen.push_back("command " + std::to_string(message.id));
            else if (message.kind == MessageKind::KeyDown)
                seen.push_back("key " + std::to_string(message.key));
        }
        EXPECT_EQ(seen, c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected})
            << c.name;
        destroyWindow(dialog);
    }
}

// Controls stand at their pixel rectangles in the client area: frames are read back from
// what the window shows.
TEST_F(Controls, framesAreShownAtTheirPixelRectangles)
{
    // A frame includes its last row and column: 33 + 101 - 1 = 133 and 40 + 31 - 1 = 70. The
    // sample at 34,41 is already grey, so the border is one pixel thick and the inside stays open.
    createControl(window, ControlKind::BlackFrame, 234, "", {33, 40, 101, 31});
    createControl(window, ControlKind::WhiteFrame, 150, "", {10, 5, 65, 20});
    // Unlike a frame this is filled. It covers x from 200 to 209, so 205 is black and 210 is grey
    // again.
    createControl(window, ControlKind::BlackRectangle, 16, "", {200, 60, 10, 36});
    drain(); // the window paints what changed when its loop looks at the queue
    const gdi::Colour grey{192, 192, 192};
    struct Case {
        Point at;
        gdi::Colour colour;
    };
    for (const Case& sample : {Case{{33, 40}, gdi::black}, Case{{133, 70}, gdi::black}, Case{{34, 41}, grey},
                               Case{{32, 40}, grey}, Case{{10, 5}, gdi::white}, Case{{74, 24}, gdi::white},
                               Case{{75, 25}, grey}, Case{{205, 80}, gdi::black}, Case{{210, 80}, grey}}) {
        EXPECT_EQ(shownPixel(window, sample.at), sample.colour) << "at " << sample.at.x << "," << sample.at.y;
    }
}

// The mouse over a control is the window's mouse message with the control's id, before the
// command the control makes of it; a static text lets it through to the client area.
TEST_F(Controls, theMouseOverAControlIsReportedForItsWindowWithItsId)
{
    createControl(window, ControlKind::PushButton, 101, "&Bitmap", {20, 20, 100, 30});
    createControl(window, ControlKind::StaticText, 151, "Current file:", {20, 80, 100, 20});
    Message message;
    while (peekMessage(app, message)) {
    }
    sendMouse(window, MessageKind::MouseMove, {30, 31});
    sendMouse(window, MessageKind::LeftButtonDown, {40, 35});
    sendMouse(window, MessageKind::LeftButtonUp, {40, 35});
    sendMouse(window, MessageKind::MouseMove, {25, 85});
    struct Seen {
        MessageKind kind;
        int id;
        Point at;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    while (peekMessage(app, message)) {
        if (isMouseMessage(message.kind) || message.kind == MessageKind::Command) {
            seen.push_back({message.kind, message.id, isMouseMessage(message.kind) ? message.position : Point{}});
        }
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{MessageKind::MouseMove, 101, {30, 31}},
                                       {MessageKind::LeftButtonDown, 101, {40, 35}},
                                       {MessageKind::LeftButtonUp, 101, {40, 35}},
                                       {MessageKind::Command, 101, {}},
                                       {MessageKind::MouseMove, 0, {25, 85}}}));
}

// A path has no blanks to wrap at but its folders; a single-line text keeps it on its first
// line and cuts what does not fit, where a plain static text goes on below.
TEST_F(Controls, aSingleLineTextIsCutInsteadOfWrapped)
{
    const std::string path = "Current file: /home/benutzer/Dokumente/Kuvix/Objekte/Sammlung/Fachwerk/haus.3DL";
    createControl(window, ControlKind::StaticText, 151, path, {10, 10, 200, 60}, ControlStyle::SingleLine);
    createControl(window, ControlKind::StaticText, 152, path, {10, 100, 200, 60});
    drain();
    const auto lowestInk = [&](int top) {
        int lowest = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; x += 2)
                if (shownPixel(window, {10 + x, top + y}) != gdi::Colour{192, 192, 192})
                    lowest = y;
        return lowest;
    };
    const int singleLine = lowestInk(10);
    EXPECT_GE(singleLine, 5) << "the text is shown";
    EXPECT_LT(singleLine, 18) << "nothing below the first line";
    EXPECT_GE(lowestInk(100), 18) << "a plain static text wraps, which this test relies on";
}

// An owner-drawn button paints through the procedure of the window that holds it, on a
// canvas of its own size that starts in the window's colour, and learns when it is pressed.
TEST_F(Controls, ownerDrawnButtonsPaintThroughTheWindowProcedure)
{
    createControl(window, ControlKind::OwnerDrawButton, 104, "", {155, 30, 105, 30});
    std::vector<DrawItem> requests;
    // The procedure is installed before the first drain, so that it is there when the button is
    // first painted.
    setWindowProcedure(window, [&](Message& message) {
        if (message.kind != MessageKind::DrawItem) {
            // Messages of other kinds must be passed on, or the window would lose its normal
            // handling of them.
            return Disposition::PassOn;
        }
        // Keeps a copy of each request; the checks below read only its id, size and pressed state,
        // not the canvas.
        requests.push_back(*message.drawItem);
        gdi::Canvas& canvas = *message.drawItem->canvas;
        const gdi::Colour fill = message.drawItem->pressed ? gdi::Colour{0, 0, 255} : gdi::Colour{255, 0, 0};
        canvas.setForeground(gdi::black);
        canvas.setSolidBrush(fill);
        // Coordinates are relative to the button. A margin of two pixels stays unpainted in the
        // 105 by 30 canvas, so its corner, at 155,30 in the window, still shows the window's grey.
        canvas.rectangle(2, 2, 103, 28);
        return Disposition::Handled;
    });

    drain();
    EXPECT_EQ(shownPixel(window, {155 + 50, 30 + 15}), (gdi::Colour{255, 0, 0}));
    EXPECT_EQ(shownPixel(window, {155, 30}), (gdi::Colour{192, 192, 192}));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().id, 104);
    EXPECT_EQ(requests.back().size, (Size{105, 30}));
    EXPECT_FALSE(requests.back().pressed);

    sendMouse(window, MessageKind::LeftButtonDown, {155 + 50, 30 + 15});
    // Pressing alone reports no command, but draining lets the button repaint in its pressed
    // colour, which the next check reads.
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(shownPixel(window, {155 + 50, 30 + 15}), (gdi::Colour{0, 0, 255}));
    EXPECT_TRUE(requests.back().pressed);
    sendMouse(window, MessageKind::LeftButtonUp, {155 + 50, 30 + 15});
    // The click is reported on release, and the button is painted as not pressed again.
    EXPECT_EQ(commands(drain()), (std::vector<std::pair<int, Notification>>{{104, Notification::Clicked}}));
    EXPECT_EQ(shownPixel(window, {155 + 50, 30 + 15}), (gdi::Colour{255, 0, 0}));
}

// Fonts are looked up and glyphs rendered once per program: the canvases of its windows
// and of its owner-drawn buttons, in one window and in another, all draw text from the
// program's one glyph cache, and text drawn in one fills the cache for all.
TEST_F(Controls, everyCanvasDrawsTextFromTheProgramsOneGlyphCache)
{
    Window* other = createWindow(app, topLevel("Other", {20, 20, 200, 100}));
    createControl(window, ControlKind::OwnerDrawButton, 104, "", {10, 10, 60, 30});
    createControl(other, ControlKind::OwnerDrawButton, 105, "", {10, 10, 60, 30});
    std::vector<const gdi::GlyphCache*> buttonCaches;
    const WindowProcedure painter = [&](Message& message) {
        if (message.kind != MessageKind::DrawItem) {
            return Disposition::PassOn;
        }
        auto* canvas = dynamic_cast<gdi::RasterCanvas*>(message.drawItem->canvas);
        buttonCaches.push_back(canvas ? canvas->glyphCache().get() : nullptr);
        return Disposition::Handled;
    };
    setWindowProcedure(window, painter);
    setWindowProcedure(other, painter);
    drain();
    shownPixel(window, {20, 20}); // shown, so that the buttons paint
    shownPixel(other, {20, 20});

    const gdi::GlyphCache* shared = glyphCache(app).get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(windowCanvas(window).glyphCache().get(), shared);
    EXPECT_EQ(windowCanvas(other).glyphCache().get(), shared);
    ASSERT_GE(buttonCaches.size(), 2u);
    for (const gdi::GlyphCache* cache : buttonCaches) {
        EXPECT_EQ(cache, shared);
    }
}

} // namespace
} // namespace kuvix::win::testing
