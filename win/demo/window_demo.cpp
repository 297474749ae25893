// Opens a window laid out like the control panel's first page, with owner-drawn tabs, an
// off-screen animation copied into a child area every turn, and a menu bar from a table.
// With --screenshot FILE it draws a few turns, saves what the screen shows and ends.
#include "platform/gdi/raster_canvas.h"
#include "win/application.h"
#include "win/clock.h"
#include "win/control.h"
#include "win/menu.h"
#include "win/message_queue.h"
#include "win/qt_ui.h"
#include "win/screenshot.h"
#include "win/window.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

using namespace kuvix;
using namespace kuvix::win;

namespace {

constexpr gdi::Colour panelGrey{192, 192, 192};
// Id of the selected tab, 10 to 12. The main loop changes it and drawTab reads it at the next
// painting, so a change shows only after the tabs are invalidated.
int currentTab = 10;

// A tab: the selected one stands five pixels taller and joins the card below it.
void drawTab(const DrawItem& item)
{
    gdi::Canvas& canvas = *item.canvas;
    const int o = item.id == currentTab ? 0 : 5;
    canvas.setForeground(gdi::white);
    // Tabs that are not selected close their bottom with a white line. Row 29 of a tab is row 81
    // of the window (52 + 29), the same as row 1 of the card (80 + 1), so the line continues the
    // card's top edge. The selected tab leaves it out and stays open.
    if (o != 0) {
        canvas.moveTo(90, 29);
        canvas.lineTo(0, 29);
    }
    // Left side, slanted corner and top edge in one stroke; with o = 5 the corner runs from (0,
    // 10) to (5, 5).
    canvas.moveTo(0, 30);
    canvas.lineTo(0, o + 5);
    canvas.lineTo(5, o);
    canvas.lineTo(90, o);
    canvas.setForeground(gdi::black);
    // The tab just left of the selected one gets no dark right edge: with 11 selected, that is tab
    // 10. With 10 selected, all three have one.
    if (item.id != currentTab - 1) {
        canvas.moveTo(89, o);
        canvas.lineTo(89, 29);
    }
    const std::array<const char*, 3> names{"View", "Mark", "Options"};
    canvas.setBackgroundMode(gdi::BackgroundMode::Transparent);
    canvas.setFont("Arial", 13);
    canvas.setForeground(item.id == currentTab ? gdi::black : gdi::Colour{127, 127, 127});
    // The id is the index plus 10, so this function can only serve controls 10 to 12.
    canvas.textOut(20, o + 8, names[std::size_t(item.id - 10)]);
}

void drawCard(const DrawItem& item)
{
    gdi::Canvas& canvas = *item.canvas;
    canvas.setForeground(gdi::white);
    canvas.setSolidBrush(gdi::white);
    canvas.rectangle(1, 1, 445, 313);
    canvas.setForeground(gdi::black);
    // The dark right and bottom edges go over the white rectangle and so must come after it.
    // Column 444 and row 312 are the last ones inside the 445 by 313 control.
    canvas.moveTo(444, 1);
    canvas.lineTo(444, 312);
    canvas.lineTo(1, 312);
}

void drawFrame(gdi::RasterCanvas& buffer, std::uint32_t turn)
{
    buffer.clear(gdi::ClearColour::Black);
    const int w = buffer.width();
    const int h = buffer.height();
    buffer.setForeground(gdi::Colour{255, 255, 0});
    for (int line = 0; line < 12; ++line) {
        const int x = int((turn * 3 + std::uint32_t(line) * 17) % std::uint32_t(w));
        buffer.moveTo(x, 0);
        buffer.lineTo(w - 1 - x, h - 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* screenshot = nullptr;
    // Stops one short of the end, so --screenshot without a file name after it is ignored.
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], "--screenshot") == 0) {
            screenshot = argv[index + 1];
        }
    }
    Application app(argc, argv);
    const Size screen = screenSize(app);

    WindowSpec spec;
    spec.caption = "Kuvix! 2.0 - window layer";
    // Centres the window: on a 1024 by 768 screen it starts at (215, 159). On a screen smaller
    // than the window, max keeps the top left corner visible.
    spec.rect = {std::max(0, (screen.width - 594) / 2), std::max(0, (screen.height - 450) / 2), 594, 450};
    spec.style = WindowStyle::Caption | WindowStyle::SystemMenu;
    spec.background = panelGrey;
    spec.font = WindowFont::Dialog;
    Window* panel = createWindow(app, spec);

    constexpr std::array<std::string_view, 8> menu{"&File", "&Load", "-", "&Quit", "", "&Options", "-Display:", "&Raster"};
    setMenuFromTable(panel, menu);
    // 7 is the place of "&Raster" in the table, counted from 0.
    checkMenuItem(panel, 7, Check::Checked);

    // The card is only a background, so it is disabled and takes neither clicks nor the focus.
    createControl(panel, ControlKind::OwnerDrawButton, 5, "", {10, 80, 445, 313}, ControlStyle::Disabled);
    for (int tab = 10; tab <= 12; ++tab) {
        // The tabs start at x = 11, 101 and 191. They reach down to row 81 and so overlap the
        // card's first two rows.
        createControl(panel, ControlKind::OwnerDrawButton, tab, "", {11 + 90 * (tab - 10), 52, 90, 30});
        setOwnerDraw(panel, tab, drawTab);
    }
    setOwnerDraw(panel, 5, drawCard);
    createControl(panel, ControlKind::WhiteFrame, 150, "", {10, 5, 565, 40});
    createControl(panel, ControlKind::StaticText, 151, "Current file: 3DLOGO.3DL", {16, 7, 445, 20});
    createControl(panel, ControlKind::StaticText, 152, "object(s) #1", {15, 25, 105, 19});
    createControl(panel, ControlKind::StaticText, 153, "points #53", {150, 25, 105, 19});
    createControl(panel, ControlKind::StaticText, 154, "lines #22", {300, 25, 105, 19});
    createControl(panel, ControlKind::StaticText, 162, "planes #0", {450, 25, 105, 19});
    createControl(panel, ControlKind::PushButton, 100, "&Kuvix!", {470, 53, 105, 35});
    createControl(panel, ControlKind::PushButton, 101, "&Load", {470, 103, 105, 35});
    createControl(panel, ControlKind::PushButton, 2, "&Quit", {470, 358, 105, 35});
    createControl(panel, ControlKind::GroupBox, 207, "Parameter", {23, 83, 420, 302});
    createControl(panel, ControlKind::StaticText, 206, "Size of object(s):", {33, 105, 155, 20});
    createControl(panel, ControlKind::Edit, 208, "100", {233, 102, 130, 23}, ControlStyle::AlignRight);
    createControl(panel, ControlKind::ScrollBar, 201, "", {364, 101, 20, 25});
    createControl(panel, ControlKind::StaticText, 215, "Distance:", {33, 198, 180, 20});
    createControl(panel, ControlKind::Edit, 216, "350", {233, 198, 130, 23}, ControlStyle::AlignRight);
    createControl(panel, ControlKind::ScrollBar, 221, "", {364, 197, 20, 25});
    createControl(panel, ControlKind::StaticText, 306, "Find:", {33, 140, 70, 20});
    createControl(panel, ControlKind::ComboBox, 319, "Tisch", {110, 135, 254, 200});
    addComboString(panel, 319, "Tischlampe");
    addComboString(panel, 319, "Stuhl");
    createControl(panel, ControlKind::StaticText, 417, "3D-vision:", {40, 240, 90, 20});
    // "On" begins the group and "Off", created next, belongs to it.
    createControl(panel, ControlKind::RadioButton, 418, "On", {170, 240, 40, 20}, ControlStyle::GroupStart);
    createControl(panel, ControlKind::RadioButton, 419, "Off", {250, 240, 50, 20});
    setCheck(panel, 419, Check::Checked);
    createControl(panel, ControlKind::BlackFrame, 430, "", {33, 235, 401, 30});

    WindowSpec animation;
    animation.kind = WindowKind::Child;
    animation.parent = panel;
    animation.rect = {33, 280, 401, 95};
    animation.style = WindowStyle::None;
    Window* picture = createWindow(app, animation);
    // Sized from the child's client area, so that a copy to (0, 0) fills it exactly.
    gdi::RasterCanvas buffer(clientSize(picture).width, clientSize(picture).height);
    focusFirstControl(panel);

    QtUi ui(app);
    std::uint32_t turn = 0;
    const std::uint32_t started = millisecondClock();
    for (bool running = true; running;) {
        Message message;
        // At most one message is taken each turn, and a frame is drawn whether or not there was
        // one.
        if (peekMessage(app, message)) {
            if (message.window == panel && message.kind == MessageKind::Close) {
                running = false;
            } else if (message.kind == MessageKind::Command && message.id == 2) {
                running = false;
            } else if (message.kind == MessageKind::Command && message.id >= 10 && message.id <= 12) {
                currentTab = message.id;
                // All three are repainted, since the old tab, the new one and their left
                // neighbours change their outlines.
                for (int tab = 10; tab <= 12; ++tab) {
                    invalidateControl(panel, tab);
                }
            } else if (message.kind == MessageKind::Command && message.id == 100) {
                messageBox(ui, "The view would open here.", "Info");
            } else if (message.kind == MessageKind::VerticalScroll) {
                const int edit = message.id == 201 ? 208 : 216;
                // Scroll codes other than the two line steps give 0 and leave the number as it is.
                const int step = message.scrollCode == ScrollCode::LineUp ? 1 : message.scrollCode == ScrollCode::LineDown ? -1 : 0;
                // The leading "0" lets std::stoi read an empty field as 0 instead of throwing;
                // "100" becomes "0100", which is still 100 in base ten.
                setControlText(panel, edit, std::to_string(std::stoi("0" + controlText(panel, edit)) + step));
            }
        }
        drawFrame(buffer, turn++);
        bitBlt(picture, 0, 0, buffer);
        // Both limits must be passed, so a fast machine still waits half a second and a slow one
        // still draws its turns.
        if (screenshot && turn > 30 && millisecondClock() - started > 500) {
            const bool saved = saveScreenshot(app, screenshot);
            std::printf("%s %s\n", saved ? "saved" : "could not save", screenshot);
            return saved ? 0 : 1;
        }
    }
    return 0;
}
