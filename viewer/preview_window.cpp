/*
 * Runs the preview as a set of calls on the shared Program. Opening fills program.navigation with
 * a window and an off-screen canvas; closing clears both. In between, previewStep polls the mouse,
 * turns it into navigation steps or a menu choice, and draws through the canvas into the window. A
 * null state.window means closed, and the four public functions test it first. program.desktop
 * must be set before the preview is opened or stepped.
 */
#include "viewer/preview_window.h"

#include "core/view_state.h"
#include "platform/win/application.h"
#include "platform/win/cursor.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "shell/bilingual.h"
#include "viewer/draw_view.h"
#include "viewer/navigation.h"

namespace kuvix::viewer {

namespace {

constexpr Bilingual previewWindowCaption{"Maus: Ausführen/Wählen", "Mouse: Do/Select"};

// The preview stands 20 pixels from the right edge of the screen, 150 pixels high. A window
// of 200 pixels would leave its caption cut: today's window managers put a picture and three
// buttons in its title bar and write the caption in a bold font (openbox needs 272 pixels
// for the German one), so the preview is as wide as the caption needs there.
constexpr int previewWidth = 280;
constexpr int previewHeight = 150;
constexpr int previewRightMargin = 20;
constexpr int previewTop = 60;

void showFrame(Program& program)
{
    drawView(program.navigation.buffer, program);
    win::bitBlt(program.navigation.window, 0, 0, program.navigation.buffer);
}

} // namespace

void openPreview(Program& program)
{
    const Desktop& desktop = *program.desktop;
    NavigationState& state = program.navigation;
    if (state.window)
        return;
    const Language language = program.settings.language();
    const win::Size screen = win::screenSize(desktop.app);

    win::WindowSpec spec;
    spec.caption = std::string(previewWindowCaption.in(language));
    // The left edge is counted back from the right one: on a screen 1920 pixels wide it is 1920 -
    // 20 - 280 = 1620.
    spec.rect = win::Rect{screen.width - previewRightMargin - previewWidth, previewTop, previewWidth, previewHeight};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::SizingBorder |
                 win::WindowStyle::Topmost;
    spec.background = program.settings.has(option::blackBackground) ? gdi::black : gdi::white;
    state.window = win::createWindow(desktop.app, spec);
    win::setTopmost(state.window, true);

    const win::Size client = win::clientSize(state.window);
    state.bufferWidth = client.width;
    state.bufferHeight = client.height;
    // Two sizes are kept: the canvas takes the device size, while bufferWidth and bufferHeight
    // hold the client size. resizePreview must keep the same pairing.
    const win::Size device = win::deviceClientSize(state.window);
    state.buffer = gdi::RasterCanvas(device.width, device.height);
    state.buffer.shareGlyphCache(win::glyphCache(desktop.app));
    // previewStep sees a release as "was down, is up now". A value left over from an earlier
    // preview could open the menu on the first step, so the present state is taken.
    state.rightButtonWasDown = win::buttonDown(desktop.app, win::MouseButton::Right);
    setNavigationTexts(state, language);

    drawingAnglesFromDegrees(program.view);
}

void closePreview(Program& program)
{
    NavigationState& state = program.navigation;
    if (!state.window)
        return;
    // bufferWidth and bufferHeight are left alone here, so fitBufferSize still finds the last
    // client size after closing.
    win::destroyWindow(state.window);
    state.window = nullptr;
    state.buffer = gdi::RasterCanvas(0, 0);
}

void resizePreview(Program& program)
{
    NavigationState& state = program.navigation;
    if (!state.window)
        return;
    const win::Size client = win::clientSize(state.window);
    const win::Size device = win::deviceClientSize(state.window);
    // previewStep calls this on every turn, so an unchanged device size must cost no new buffer.
    if (device.width == state.buffer.width() && device.height == state.buffer.height())
        return;
    state.bufferWidth = client.width;
    state.bufferHeight = client.height;
    state.buffer.resize(device.width, device.height);
}

void previewStep(Program& program, Redraw redraw)
{
    const Desktop& desktop = *program.desktop;
    NavigationState& state = program.navigation;
    if (!state.window)
        return;
    ViewParams& view = program.view;
    const Language language = program.settings.language();

    // The editor changes the scene between steps.
    state.render = renderSettingsFor(program.settings, program.scene);
    // This has to follow the assignment above, which replaces the whole of state.render.
    state.render.pixelScale = win::devicePixelRatio(state.window);
    setUsableDrawingFactors(view);
    resizePreview(program);

    const bool rightDown = win::buttonDown(desktop.app, win::MouseButton::Right);
    const bool rightReleased = state.rightButtonWasDown && !rightDown;
    // Updated before the test for the mouse being inside, so that a release outside the preview is
    // used up there and opens no menu when the mouse comes back.
    state.rightButtonWasDown = rightDown;

    const win::Point cursor = win::getCursorPos(desktop.app);
    const win::Point mouse = win::screenToClient(state.window, cursor);
    const win::Size client = win::clientSize(state.window);
    // Both edges count as inside: at a client width of 280, x = 280 still navigates.
    const bool inside = mouse.x >= 0 && mouse.x <= client.width && mouse.y >= 0 && mouse.y <= client.height;
    if (!inside) {
        if (redraw == Redraw::Always)
            showFrame(program);
        return;
    }

    const bool left = win::buttonDown(desktop.app, win::MouseButton::Left);
    const bool middle = win::buttonDown(desktop.app, win::MouseButton::Middle);
    // Only the left button alone navigates; as soon as another one joins it, the navigation is
    // released.
    if (left && !rightDown && !middle) {
        if (auto caption = stepNavigation(state, view, client.width, client.height, NavigationWindow::Preview,
                                          language))
            win::setWindowText(state.window, *caption);
    } else {
        releaseNavigation(state);
    }

    if (rightReleased) {
        // The menu opens at the cursor's screen position, not at the client position in mouse. The
        // caption is set afterwards even if nothing was chosen.
        if (const auto item = win::trackPopupMenu(desktop.ui, state.menuList, cursor))
            chooseNavigation(state, *item);
        win::setWindowText(state.window, navigationCaption(state, NavigationWindow::Preview, language));
    }

    // The angles follow the pointer with or without a button, and are set before the frame that is
    // to show them.
    setMouseAngles(view, mouse.x, mouse.y, client.width, client.height, NavigationWindow::Preview);
    showFrame(program);
}

} // namespace kuvix::viewer
