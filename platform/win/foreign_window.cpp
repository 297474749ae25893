#include "platform/win/foreign_window.h"

#include "platform/win/application_state.h"
#include "platform/win/window_state.h"

#include <QGuiApplication>
#include <QLayout>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kuvix::win {

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The size of a window of the display, or none when there is no such window.
std::optional<Size> nativeSize(xcb_connection_t* connection, NativeWindowId id)
{
    const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(connection, id);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return Size{int(reply->width), int(reply->height)};
}

} // namespace

Window* createForeignWindow(Application& app, NativeWindowId nativeId)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return nullptr;
    const std::optional<Size> size = nativeSize(connection, nativeId);
    if (!size)
        return nullptr;
    QWindow* foreign = QWindow::fromWinId(WId(nativeId));
    if (!foreign)
        return nullptr;

    WindowSpec spec;
    spec.style = WindowStyle::None;
    spec.rect = {0, 0, size->width, size->height};
    spec.show = ShowState::Hidden;
    spec.background = gdi::black;
    Window* window = createWindow(app, spec);
    Window& state = checked(window);
    state.foreign = foreign;
    state.foreignId = nativeId;
    // The size is the foreign window's to decide, not fixed as for a window without a
    // sizing border.
    state.frame->setMinimumSize(1, 1);
    state.frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    state.frame->setAttribute(Qt::WA_NativeWindow);
    state.frame->winId();
    state.frame->windowHandle()->setParent(foreign);
    state.frame->windowHandle()->setFlag(Qt::WindowTransparentForInput);
    state.frame->setGeometry(0, 0, size->width, size->height);
    state.frame->show();
    state.shownOnce = true;
    return window;
}

std::optional<Size> nativeWindowSize(const Application&, NativeWindowId nativeId)
{
    xcb_connection_t* connection = x11Connection();
    return connection ? nativeSize(connection, nativeId) : std::nullopt;
}

std::optional<NativeWindowId> rootWindowId(const Application&)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (!screens.rem)
        return std::nullopt;
    return NativeWindowId(screens.data->root);
}

void followForeignWindows(Application& app)
{
    xcb_connection_t* connection = nullptr;
    for (const auto& window : app.state->windows) {
        if (!window->foreign)
            continue;
        if (!connection)
            connection = x11Connection();
        if (!connection)
            return;
        if (window->foreignGone)
            continue;
        const std::optional<Size> size = nativeSize(connection, window->foreignId);
        if (!size) {
            // Its owner destroyed it, and nothing else tells a program drawing there to end
            // (xscreensaver may not signal a hack whose window it took away).
            // Queued past the filter that keeps the person's input (a close request among
            // it) from a window over a foreign one: this Close comes from no person.
            window->foreignGone = true;
            QueuedMessage close;
            close.message.window = window.get();
            close.message.kind = MessageKind::Close;
            app.state->queue.push_back(std::move(close));
            continue;
        }
        const QSize now = window->frame->size();
        if (now.width() != size->width || now.height() != size->height) {
            window->frame->setGeometry(0, 0, size->width, size->height);
            if (window->container->layout())
                window->container->layout()->activate();
        }
    }
}

} // namespace kuvix::win
