#include "viewer/view_window.h"

#include "core/saved_view.h"
#include "core/view_state.h"
#include "platform/win/application.h"
#include "platform/win/cursor.h"
#include "platform/win/keys.h"
#include "platform/win/message_queue.h"
#include "platform/win/refresh_pacing.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "shell/bilingual.h"
#include "viewer/draw_view.h"
#include "viewer/navigation.h"
#include "viewer/view_dialog.h"

namespace kuvix::viewer {

namespace {

constexpr Bilingual viewCaption{"Maustasten-Funktionen: Links \"ausführen\", rechts \"wählen\".",
                                "Mouse buttons: Left \"do\", right \"select\"."};
constexpr Bilingual pointerNotice{
    "Diese Oberfläche erlaubt nicht, den Mauszeiger zu setzen: die Mausposition der gespeicherten Ansicht gilt nicht.",
    "This desktop does not let a program move the pointer: the saved view's mouse position is not set."};

// Closes the view window however the loop ends, so that neither a failure inside the loop
// nor a test's scripted end leaves the panel disabled behind a dead window.
class OpenViewWindow {
public:
    OpenViewWindow(NavigationState& navigation, win::Window* panel) : navigation(navigation), panel(panel) {}
    // The window is gone before the panel accepts input again. The pointer is tested because
    // set-up can fail before the window exists; the empty buffer releases the frame's pixels.
    ~OpenViewWindow()
    {
        if (navigation.window) {
            win::destroyWindow(navigation.window);
            navigation.window = nullptr;
        }
        navigation.buffer = gdi::RasterCanvas(0, 0);
        if (panel)
            win::enableWindow(panel, win::Availability::Enabled);
    }
    // A copy would run the clean-up a second time.
    OpenViewWindow(const OpenViewWindow&) = delete;
    OpenViewWindow& operator=(const OpenViewWindow&) = delete;

private:
    NavigationState& navigation;
    win::Window* panel;
};

// With a second button held as well this is false, and the loop then releases the navigation
// instead of stepping it.
bool exactlyLeftButton(const win::Application& app)
{
    return win::buttonDown(app, win::MouseButton::Left) && !win::buttonDown(app, win::MouseButton::Right) &&
           !win::buttonDown(app, win::MouseButton::Middle);
}

} // namespace

void enterView(Program& program, win::Window* panel)
{
    const Desktop& desktop = *program.desktop;
    if (panel)
        win::enableWindow(panel, win::Availability::Disabled);
    OpenViewWindow closer(program.navigation, panel);

    const Settings& settings = program.settings;
    program.navigation.navFunction = navigation::distance;
    const win::Size screen = win::screenSize(desktop.app);
    bool pointerNotSet = false;
    if (const auto cursor = applySavedViews(program.scene, program.view, screen.width, screen.height))
        pointerNotSet = win::setCursorPos(desktop.app, cursor->x, cursor->y) == win::PointerMove::NotAllowed;
    // After the saved views, whose angles the drawing angles start from.
    enterViewState(settings, program.scene, program.view);
    program.navigation.render = renderSettingsFor(settings, program.scene);

    win::WindowSpec spec;
    spec.caption = std::string(viewCaption.in(settings.language()));
    if (pointerNotSet && !program.navigation.pointerNoticeShown) {
        spec.caption = std::string(pointerNotice.in(settings.language()));
        program.navigation.pointerNoticeShown = true;
    }
    spec.rect = win::Rect{0, 0, screen.width, screen.height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu;
    spec.background = settings.has(option::blackBackground) ? gdi::black : gdi::white;
    program.navigation.window = win::createWindow(desktop.app, spec);

    // The view is fitted and navigated in the window's own units; its frames are drawn at
    // the screen's pixels.
    const win::Size client = win::clientSize(program.navigation.window);
    program.navigation.bufferWidth = client.width;
    program.navigation.bufferHeight = client.height;
    const win::Size device = win::deviceClientSize(program.navigation.window);
    program.navigation.buffer = gdi::RasterCanvas(device.width, device.height);
    program.navigation.buffer.shareGlyphCache(win::glyphCache(desktop.app));
    program.navigation.render.pixelScale = win::devicePixelRatio(program.navigation.window);

    navigationLoop(program);
}

void navigationLoop(Program& program)
{
    const Desktop& desktop = *program.desktop;
    NavigationState& state = program.navigation;
    ViewParams& view = program.view;
    win::Window* window = state.window;
    const Language language = program.settings.language();

    setNavigationTexts(state, language);

    // Where the mouse was when the angles of the frame on show were taken: a saved view
    // stores this position with those angles, since applying the view moves the cursor
    // back there and the angles follow from it again.
    win::Point mouse = win::screenToClient(window, win::getCursorPos(desktop.app));
    for (;;) {
        win::Message message;
        const bool taken = win::peekMessage(desktop.app, message);
        // Escape leaves the full-screen view as its Close does.
        if (taken && message.window == window && (message.kind == win::MessageKind::Close || win::isEscape(message)))
            return;

        const win::Size client = win::clientSize(window);
        if (exactlyLeftButton(desktop.app)) {
            if (auto caption = stepNavigation(state, view, client.width, client.height, NavigationWindow::View,
                                              language))
                win::setWindowText(window, *caption);
        } else {
            releaseNavigation(state);
        }

        if (taken && message.window == window && message.kind == win::MessageKind::RightButtonUp) {
            const auto item = win::trackPopupMenu(desktop.ui, state.menuList, win::getCursorPos(desktop.app));
            if (item)
                chooseNavigation(state, *item);
            if (state.navFunction == navigation::viewDialog) {
                viewDialog(program, mouse);
                state.navFunction = navigation::distance;
            }
            win::setWindowText(window, navigationCaption(state, NavigationWindow::View, language));
        }

        mouse = win::screenToClient(window, win::getCursorPos(desktop.app));
        setMouseAngles(view, mouse.x, mouse.y, client.width, client.height, NavigationWindow::View);
        drawView(state.buffer, program);
        win::bitBlt(window, 0, 0, state.buffer);
        // One step per turn and one turn per refresh: a held button moves the view at the
        // pace of the screen, whatever the speed of the machine.
        win::waitForNextRefresh(desktop.app);
    }
}

} // namespace kuvix::viewer
