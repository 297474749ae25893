/*
 * Builds the panel window from tables of controls, paints its card and tabs, and writes the
 * program's state into its fields. createPanel makes the controls of all pages at once; changing
 * the page only shows some and hides the rest, and the tabs look up currentPage in program.panel
 * when they are painted. State flows out to the window through panelRefresh, while clicks on tabs,
 * spin buttons and the quit button come in through panelProcedure. The window pointer in
 * program.panel is shared by all these steps, so createPanel has to run before a page is shown or
 * the fields are refreshed.
 */
#include "viewer/control_panel.h"

#include "platform/gdi/raster_canvas.h"
#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "viewer/keyword_list.h"
#include "viewer/page_values.h"
#include "viewer/panel_layout.h"
#include "viewer/status_line.h"

#include <algorithm>

namespace kuvix::viewer {

namespace {

constexpr gdi::Colour panelGrey{192, 192, 192};
constexpr gdi::Colour tabTextGrey{127, 127, 127};
// The pixel columns of a tab run from 0 to 89, which is why drawTab puts the right edge at 89.
constexpr int tabWidth = 90;

// The four text kinds share one window kind; what tells them apart is the style that styleOf adds,
// so a new text kind needs an entry in both functions.
win::ControlKind windowKindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::OwnerDrawnButton: return win::ControlKind::OwnerDrawButton;
    case ControlKind::PushButton: return win::ControlKind::PushButton;
    case ControlKind::Text:
    case ControlKind::LineText:
    case ControlKind::CentredText:
    case ControlKind::RightText: return win::ControlKind::StaticText;
    case ControlKind::WhiteFrame: return win::ControlKind::WhiteFrame;
    case ControlKind::BlackFrame: return win::ControlKind::BlackFrame;
    case ControlKind::GroupBox: return win::ControlKind::GroupBox;
    case ControlKind::Edit: return win::ControlKind::Edit;
    case ControlKind::MultiLineEdit: return win::ControlKind::MultiLineEdit;
    case ControlKind::Spin: return win::ControlKind::ScrollBar;
    case ControlKind::ComboBox: return win::ControlKind::ComboBox;
    case ControlKind::Radio:
    case ControlKind::RadioGroupStart: return win::ControlKind::RadioButton;
    }
    return win::ControlKind::StaticText;
}

win::ControlStyle styleOf(const ControlSpec& spec)
{
    win::ControlStyle style = win::ControlStyle::None;
    switch (spec.kind) {
    case ControlKind::CentredText:
    case ControlKind::MultiLineEdit: style = win::ControlStyle::AlignCentre; break;
    case ControlKind::RightText:
    case ControlKind::Edit: style = win::ControlStyle::AlignRight; break;
    case ControlKind::RadioGroupStart: style = win::ControlStyle::GroupStart; break;
    case ControlKind::LineText: style = win::ControlStyle::SingleLine; break;
    default: break;
    }
    // Added after the switch so that it combines with the alignment: a disabled Edit is both
    // right-aligned and disabled.
    if (spec.enabled == Enabled::No)
        style = style | win::ControlStyle::Disabled;
    return style;
}

// Joins the points in order with the current pen. The list must hold at least one point, because
// the first is read without a check.
void line(gdi::Canvas& canvas, std::initializer_list<gdi::Point> points)
{
    auto point = points.begin();
    canvas.moveTo(point->x, point->y);
    for (++point; point != points.end(); ++point)
        canvas.lineTo(point->x, point->y);
}

// Leaves the null pen and the grey brush selected, so callers choose their own pen and brush
// afterwards.
void fillGrey(gdi::Canvas& canvas)
{
    canvas.setPen(gdi::PenStyle::Null, 1);
    canvas.setSolidBrush(panelGrey);
    // A rectangle drawn with a null pen stops one pixel short at the right and bottom, hence the
    // extra pixel each way.
    canvas.rectangle(0, 0, canvas.width() + 1, canvas.height() + 1);
}

// DrawText with centring on one line: the "&" before a letter is not shown but underlines it.
void drawCentredText(gdi::Canvas& canvas, int left, int top, int right, int bottom, std::string_view text)
{
    std::string shown;
    std::size_t mnemonic = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&&" shows a single "&" without an underline, and an "&" at the very end is shown as it
        // is. "Save && &Exit" becomes "Save & Exit" with the mnemonic at index 7, the "E". With
        // several marked letters the last one is underlined.
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] != '&')
                mnemonic = shown.size();
            ++i;
        }
        shown += text[i];
    }
    const gdi::Point extent = canvas.textExtent(shown);
    const bool measured = extent.x != 0 || extent.y != 0;
    // Between 2 and 86 a text 40 wide starts at 2 + (84 - 40) / 2 = 24.
    const int x = left + (right - left - extent.x) / 2;
    const int y = top + (bottom - top - extent.y) / 2;
    canvas.setBackgroundMode(gdi::BackgroundMode::Transparent);
    canvas.textOut(x, y, shown);
    // A zero extent gives no width to place an underline by, so the text is then drawn without
    // one.
    if (measured && mnemonic != std::string::npos) {
        const int before = canvas.textExtent(shown.substr(0, mnemonic)).x;
        const int width = canvas.textExtent(shown.substr(mnemonic, 1)).x;
        canvas.setPen(gdi::PenStyle::Solid, 1);
        line(canvas, {{x + before, y + extent.y - 2}, {x + before + width, y + extent.y - 2}});
    }
}

// Relies on the tab identifiers being consecutive, as does the loop in selectTab.
bool isTab(int id)
{
    return id >= control::viewTab && id <= control::optionsTab;
}

win::Disposition panelProcedure(Program& program, win::Message& message);

} // namespace

void drawCard(gdi::Canvas& canvas)
{
    fillGrey(canvas);
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setForeground(gdi::white);
    canvas.setSolidBrush(gdi::white);
    // The right and bottom bounds lie outside the rectangle, so its last column is 444 and its
    // last row 312. The black lines below run over exactly these two edges and leave white at the
    // top and left, which makes the card look raised.
    canvas.rectangle(1, 1, 445, 313);
    canvas.setForeground(gdi::black);
    line(canvas, {{444, 1}, {444, 312}, {1, 312}});
}

void drawTab(gdi::Canvas& canvas, int tab, int currentPage, std::string_view text)
{
    const bool selected = tab == currentPage;
    // An unselected tab starts 5 pixels lower, so the selected one stands out above its
    // neighbours.
    const int o = selected ? 0 : 5;
    fillGrey(canvas);
    canvas.setPen(gdi::PenStyle::Solid, 1);
    canvas.setForeground(gdi::white);
    // Only an unselected tab is closed at the bottom; the selected one stays open towards the
    // card.
    if (!selected)
        line(canvas, {{tabWidth, 29}, {0, 29}});
    line(canvas, {{0, 30}, {0, o + 5}, {5, o}, {tabWidth, o}});
    canvas.setForeground(gdi::black);
    // The tab left of the selected one leaves its right edge to the selected tab's left edge.
    if (tab != currentPage - 1)
        line(canvas, {{89, o}, {89, 29}});
    // A second black column inside the right edge thickens the shadow of the selected tab.
    if (selected)
        line(canvas, {{88, o + 1}, {88, 30}});
    canvas.setForeground(selected ? gdi::black : tabTextGrey);
    canvas.setFont("Arial", 13);
    drawCentredText(canvas, 2, o + 2, 86, 26, text);
}

// Does not look for an existing panel: a caller that rebuilds it calls destroyPanel first, or the
// old window's pointer is lost.
void createPanel(Program& program)
{
    win::Application& app = program.desktop->app;
    const Language language = program.settings.language();
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = panelTitle;
    // The top is kept at 0 or below it on the screen: if the panel is 40 pixels taller than the
    // screen, the quotient of -20 becomes 0 and the caption stays in sight.
    spec.rect = {(screen.width - panelWidth) / 2, std::max((screen.height - panelHeight) / 2, 0), panelWidth,
                 panelHeight};
    // A fixed border and the system menu without size, minimise or maximise.
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu;
    spec.show = win::ShowState::Hidden;
    spec.background = panelGrey;
    spec.font = win::WindowFont::Dialog;
    win::Window* window = win::createWindow(app, spec);
    // Stored before the controls are made because showPage, called further down, takes the window
    // from here.
    program.panel.window = window;
    program.panel.currentPage = control::viewTab;
    program.panel.pendingEchoes.clear();

    auto create = [&](const ControlSpec& control) {
        win::createControl(window, windowKindOf(control.kind), control.id, control.text.in(language),
                           {control.x, control.y, control.width, control.height}, styleOf(control));
    };
    for (const ControlSpec& control : panelFrameControls())
        create(control);
    for (const ControlSpec& control : pageControls())
        create(control);

    win::setOwnerDraw(window, control::card, [](const win::DrawItem& item) { drawCard(*item.surface); });
    for (const ControlSpec& control : panelFrameControls()) {
        if (!isTab(control.id))
            continue;
        const int tab = control.id;
        const std::string text(control.text.in(language));
        // The handler outlives this loop, so it keeps its own copies of the tab and its text. It
        // holds the program by reference to see the page current at each painting, so the program
        // must outlive the window.
        win::setOwnerDraw(window, tab, [&program, tab, text](const win::DrawItem& item) {
            drawTab(*item.surface, tab, program.panel.currentPage, text);
        });
    }
    showPage(program, control::viewTab);
    // Files dragged from the desktop load as the load button loads a chosen one.
    win::acceptFiles(window, true);
    win::setWindowProcedure(window, [&program](win::Message& message) { return panelProcedure(program, message); });
}

void destroyPanel(Program& program)
{
    // Makes a second call, or one before any panel exists, do nothing.
    if (!program.panel.window)
        return;
    win::destroyWindow(program.panel.window);
    program.panel.window = nullptr;
    program.panel.pendingEchoes.clear();
}

void showPage(Program& program, int page)
{
    win::Window* window = program.panel.window;
    // Each page owns a block of identifiers: page 10 has 200 to 250, page 11 has 300 to 350 and
    // page 12 has 400 to 450. A page control numbered outside these blocks would be hidden on all
    // three pages.
    const int first = (page - 10) * 100 + 200;
    for (const ControlSpec& control : pageControls()) {
        const bool shown = control.id >= first && control.id <= first + 50;
        win::showControl(window, control.id, shown ? win::Visibility::Shown : win::Visibility::Hidden);
    }
}

void selectTab(Program& program, int tab)
{
    if (tab == program.panel.currentPage)
        return;
    // Set before the tabs are invalidated, since their painting depends on it.
    program.panel.currentPage = std::int16_t(tab);
    // Tabs other than the old and the new one can change too: going from page 10 to 12, tab 11
    // gives up its right edge to tab 12.
    for (int id = control::viewTab; id <= control::optionsTab; ++id)
        win::invalidateControl(program.panel.window, id);
    showPage(program, tab);
}

void panelRefresh(Program& program)
{
    win::Application& app = program.desktop->app;
    win::Window* window = program.panel.window;
    // The arrow comes back only at the end, so a return added in between would leave the hourglass
    // standing.
    win::setCursor(app, win::CursorShape::Hourglass);

    const StatusLine status = statusLine(program);
    win::setControlText(window, control::currentFile, status.currentFile);
    win::setControlText(window, control::objects, status.objects);
    win::setControlText(window, control::points, status.points);
    win::setControlText(window, control::lines, status.lines);
    win::setControlText(window, control::planes, status.planes);

    for (const auto& [id, text] : pageFieldTexts(program)) {
        // A field that already shows the right text is left alone, and no echo is counted for it.
        if (win::controlText(window, id) == text)
            continue;
        // The write is noted before it is made, so the note is in place if the control reports the
        // change at once. Two writes to one field without an echo in between raise the count by 2
        // and keep the later text.
        PanelState::Echo& echo = program.panel.pendingEchoes[id];
        ++echo.pending;
        echo.text = text;
        win::setControlText(window, id, text);
    }

    win::clearComboList(window, field::findKeyword);
    for (const std::string& keyword : keywordList(program.scene))
        win::addComboString(window, field::findKeyword, keyword);
    // Written after the list is rebuilt, so the keyword stands whatever the rebuilding did to the
    // box's text.
    win::setControlText(window, field::findKeyword, program.scene.findKeyword);

    for (const RadioPair& pair : radioPairs()) {
        const bool bitSet = program.settings.has(pair.bit);
        // The setter is the button that stands for the set bit, and it may be either of the two.
        // If it is the second, a set bit gives true == false and selects the second, while a clear
        // bit gives false == false and selects the first.
        const int selected = bitSet == (pair.setter == pair.first) ? pair.first : pair.second;
        const int other = selected == pair.first ? pair.second : pair.first;
        win::setCheck(window, selected, win::Check::Checked);
        win::setCheck(window, other, win::Check::Unchecked);
    }

    win::setCursor(app, win::CursorShape::Arrow);
    program.loop.launchedProgram = false;
}

namespace {

// Handled ends the treatment of a message here; whatever is not recognised is passed on.
win::Disposition panelProcedure(Program& program, win::Message& message)
{
    // The button posts a Close message instead of closing the window itself, so quitting takes the
    // same way as a Close from elsewhere, and only after this procedure has returned.
    if (message.kind == win::MessageKind::Command && message.id == control::quit) {
        win::Message close;
        close.window = program.panel.window;
        close.kind = win::MessageKind::Close;
        win::postMessage(program.desktop->app, close);
        return win::Disposition::Handled;
    }
    if (message.kind == win::MessageKind::Command && isTab(message.id)) {
        selectTab(program, message.id);
        return win::Disposition::Handled;
    }
    if (message.kind == win::MessageKind::VerticalScroll) {
        if (const SpinTarget* target = spinTargetOf(message.id)) {
            // Other scroll codes of a known spin button change nothing but still count as handled.
            if (message.scrollCode == win::ScrollCode::LineUp || message.scrollCode == win::ScrollCode::LineDown) {
                const SpinDirection direction =
                    message.scrollCode == win::ScrollCode::LineUp ? SpinDirection::Up : SpinDirection::Down;
                // The step starts from the text now in the field, so a number just typed is taken
                // into account. Unlike panelRefresh, this write leaves no note in pendingEchoes.
                const std::string text = win::controlText(program.panel.window, target->edit);
                win::setControlText(program.panel.window, target->edit, spinStep(*target, direction, text));
            }
            return win::Disposition::Handled;
        }
    }
    return win::Disposition::PassOn;
}

} // namespace

} // namespace kuvix::viewer
