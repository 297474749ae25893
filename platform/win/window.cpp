#include "platform/win/window.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/win/application_state.h"
#include "platform/win/readable_text.h"
#include "platform/win/window_state.h"

#include <QGridLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QMdiArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cassert>

namespace kuvix::win {

namespace {

// The non-client parts of the old desktop's windows, which the documented outer sizes
// include. The desktop's own decoration comes on top of these, so client areas keep the
// documented sizes.
struct FrameMetrics {
    int border = 0;
    int caption = 0;
};

// A sizing border or dialog frame takes precedence over the thin border, so a sizable window with
// a caption gets border 4 and caption 19, and one with only a caption gets 1 and 19.
FrameMetrics frameMetrics(WindowStyle style)
{
    FrameMetrics metrics;
    if (has(style, WindowStyle::SizingBorder) || has(style, WindowStyle::DialogFrame)) {
        metrics.border = 4;
    } else if (has(style, WindowStyle::Caption) || has(style, WindowStyle::Border)) {
        metrics.border = 1;
    }
    if (has(style, WindowStyle::Caption)) {
        metrics.caption = 19;
    }
    return metrics;
}

// A document window's system menu box shows the old desktop's bar, not a picture of the
// toolkit, whose logo would stand there when the program names no icon of its own.
QIcon systemMenuBox()
{
    QPixmap box(16, 16);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.fillRect(2, 7, 12, 3, QColor(255, 255, 255));
    painter.setPen(QColor(0, 0, 0));
    painter.drawRect(2, 7, 11, 2);
    painter.end();
    return QIcon(box);
}

Qt::WindowFlags topLevelFlags(WindowStyle style, const Window* owner)
{
    // Window managers keep a dialog, not a plain window, in front of the window it belongs to,
    // and give it a dialog's frame: so does every window with the frame of a dialog. The
    // buttons of the title bar are only those asked for, so a fixed window or a dialog asks
    // for no minimise or maximise box (a window manager may still draw them).
    const bool dialog = owner || has(style, WindowStyle::DialogFrame);
    Qt::WindowFlags flags = (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (has(style, WindowStyle::Caption)) {
        flags |= Qt::WindowTitleHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (has(style, WindowStyle::SystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (has(style, WindowStyle::MinimiseBox)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (has(style, WindowStyle::MaximiseBox)) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (has(style, WindowStyle::Topmost)) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

// Created with the first document window and reused for later ones. As a child of the surface it
// is deleted along with it.
QMdiArea* documentAreaOf(Window& frame)
{
    if (!frame.documentArea) {
        frame.documentArea = new QMdiArea(frame.surface);
        frame.documentArea->setGeometry(frame.surface->rect());
        frame.documentArea->setBackground(QColor(128, 128, 128));
        // Below the frame's other child windows (a tool bar stands over it).
        frame.documentArea->lower();
        frame.documentArea->show();
    }
    return frame.documentArea;
}

// Slider actions with no counterpart here, such as a jump to either end, give None, and the caller
// sends no message for them.
ScrollCode scrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageDown;
    case QAbstractSlider::SliderMove: return ScrollCode::ThumbTrack;
    default: return ScrollCode::None;
    }
}

// The callbacks keep a reference to the window record. That holds because the record lives on the
// heap, unmoved when the list of windows grows, and destroyWindow deletes the bar before the
// record.
QScrollBar* makeScrollBar(Window& window, Qt::Orientation orientation)
{
    auto* bar = new QScrollBar(orientation, window.container);
    // The bar has nowhere to go until setScrollRange gives it a range.
    bar->setRange(0, 0);
    // Clicking the bar must not take the keyboard focus from the surface or a control.
    bar->setFocusPolicy(Qt::NoFocus);
    const MessageKind kind = orientation == Qt::Vertical ? MessageKind::VerticalScroll : MessageKind::HorizontalScroll;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [&window, bar, kind](int action) {
        const ScrollCode code = scrollCodeOf(action);
        if (code == ScrollCode::None) {
            return;
        }
        QueuedMessage entry;
        entry.message.window = &window;
        entry.message.kind = kind;
        entry.message.scrollCode = code;
        // Qt signals the action after proposing a new slider position but before changing the
        // value, so the message carries the target: at value 10 with a single step of 1, LineDown
        // reports 11.
        entry.message.scrollPosition = bar->sliderPosition();
        enqueue(*window.app, std::move(entry));
        // The position is already in the message, so putting the slider back only cancels Qt's own
        // step. A thumb being dragged is exempt, or it would jump away from the mouse.
        if (code != ScrollCode::ThumbTrack) {
            // The program moves the thumb when it handles the message.
            bar->setSliderPosition(bar->value());
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [&window, bar, kind] {
        // Letting go of the thumb queues two messages in this order, the final position and then
        // the end of scrolling, both with the same position.
        for (ScrollCode code : {ScrollCode::ThumbPosition, ScrollCode::EndScroll}) {
            QueuedMessage entry;
            entry.message.window = &window;
            entry.message.kind = kind;
            entry.message.scrollCode = code;
            entry.message.scrollPosition = bar->sliderPosition();
            enqueue(*window.app, std::move(entry));
        }
    });
    return bar;
}

void placeWindow(Window& window, Rect rect)
{
    switch (window.kind) {
    case WindowKind::TopLevel: {
        const FrameMetrics metrics = frameMetrics(window.style);
        const QSize size(std::max(1, rect.width - 2 * metrics.border),
                         std::max(1, rect.height - metrics.caption - 2 * metrics.border));
        if (has(window.style, WindowStyle::SizingBorder)) {
            window.frame->setMinimumSize(1, 1);
            window.frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            window.frame->resize(size);
        } else {
            window.fixedSize = size;
            if (!window.frame->isMaximized())
                window.frame->setFixedSize(size);
        }
        // The rectangle is the outer one, frame included. A widget moves its frame, but
        // once it has a native window (an owned window gets one early, to be transient for
        // its owner) a move places its client area there instead.
        if (QWindow* native = window.frame->windowHandle()) {
            native->setFramePosition(QPoint(rect.x, rect.y));
        } else {
            window.frame->move(rect.x, rect.y);
        }
        break;
    }
    case WindowKind::Child:
    case WindowKind::Document:
        window.frame->setGeometry(rect.x, rect.y, std::max(1, rect.width), std::max(1, rect.height));
        break;
    }
    if (window.container->layout()) {
        window.container->layout()->activate();
    }
}

// Asking for a bar that the window's style did not include is a programming error and stops at the
// assertion.
QScrollBar* barOf(const Window* window, ScrollBar bar)
{
    Window& state = checked(window);
    QScrollBar* found = bar == ScrollBar::Vertical ? state.verticalBar : state.horizontalBar;
    assert(found && "the window was created without this scroll bar");
    return found;
}

} // namespace

Window* createWindow(Application& app, const WindowSpec& spec)
{
    auto owned = std::make_unique<Window>();
    Window& window = *owned;
    window.app = &app;
    window.canvas.shareGlyphCache(glyphCache(app));
    window.kind = spec.kind;
    window.style = spec.style;
    window.parent = spec.parent;
    window.background = spec.background;
    assert((spec.kind == WindowKind::TopLevel || spec.parent) && "child and document windows need a parent");

    switch (spec.kind) {
    case WindowKind::TopLevel:
        window.frame = new FrameWidget(window, nullptr, topLevelFlags(spec.style, spec.owner));
        window.container = window.frame;
        break;
    case WindowKind::Child:
        window.frame = new FrameWidget(window, spec.parent->surface, Qt::Widget);
        window.container = window.frame;
        break;
    case WindowKind::Document: {
        QMdiArea* area = documentAreaOf(*spec.parent);
        auto* document = new DocumentWidget(window, nullptr);
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (has(spec.style, WindowStyle::SystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (has(spec.style, WindowStyle::MinimiseBox)) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (has(spec.style, WindowStyle::MaximiseBox)) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
        document->setWindowFlags(flags);
        document->setWindowIcon(systemMenuBox());
        window.container = new QWidget;
        document->setWidget(window.container);
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        area->addSubWindow(document);
        window.frame = document;
        break;
    }
    }

    auto* layout = new QGridLayout(window.container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    window.surface = new SurfaceWidget(window, window.container);
    layout->addWidget(window.surface, 0, 0);
    if (has(spec.style, WindowStyle::VerticalScroll)) {
        window.verticalBar = makeScrollBar(window, Qt::Vertical);
        layout->addWidget(window.verticalBar, 0, 1);
    }
    if (has(spec.style, WindowStyle::HorizontalScroll)) {
        window.horizontalBar = makeScrollBar(window, Qt::Horizontal);
        layout->addWidget(window.horizontalBar, 1, 0);
    }
    if (spec.font == WindowFont::Dialog) {
        window.frame->setFont(app.state->dialogFont);
    }
    window.frame->setWindowTitle(toQString(readableCaption(spec.caption)));
    // Placed before a native window exists: the native window is then made with its frame
    // at the position (the window manager is asked to keep the frame there), as every
    // top-level window is; made first, it would have its client area there.
    placeWindow(window, spec.rect);
    if (spec.owner && spec.kind == WindowKind::TopLevel) {
        // The desktop's window manager keeps a transient window above the one it belongs to.
        window.frame->winId();
        spec.owner->frame->winId();
        window.frame->windowHandle()->setTransientParent(spec.owner->frame->windowHandle());
    }

    // The surface has its size now; its resize event comes only when it is shown.
    const QSize client = window.surface->size();
    window.canvas.resize(std::max(1, client.width()), std::max(1, client.height()));
    fillCanvas(window.canvas, window.background);
    window.image = QImage(reinterpret_cast<uchar*>(window.canvas.pixels()), window.canvas.width(),
                          window.canvas.height(), qsizetype(window.canvas.width()) * 4, QImage::Format_RGB32);
    window.reportedClientSize = {client.width(), client.height()};
    window.reportedPosition = {spec.rect.x, spec.rect.y};

    Window* handle = owned.get();
    app.state->windows.push_back(std::move(owned));
    if (spec.parent) {
        spec.parent->children.push_back(handle);
    }
    if (spec.show != ShowState::Hidden) {
        showWindow(handle, spec.show);
    }
    return handle;
}

void destroyWindow(Window* window)
{
    Window& state = checked(window);
    Application& app = *state.app;
    while (!state.children.empty()) {
        destroyWindow(state.children.back());
    }
    if (state.parent) {
        std::erase(state.parent->children, window);
    }
    dropMessagesFor(app, window);
    // The window it belongs to takes the keyboard again, as on the old desktop.
    Window* owner = state.kind == WindowKind::TopLevel ? ownerWindow(window) : nullptr;
    QWidget* frame = state.frame;
    frame->hide();
    if (state.kind == WindowKind::Document && state.parent && state.parent->documentArea) {
        state.parent->documentArea->removeSubWindow(frame);
    }
    state.controls.clear();
    delete frame;
    // After our surface, which sits inside it as a child.
    delete state.foreign;
    std::erase_if(app.state->windows, [window](const std::unique_ptr<Window>& owned) { return owned.get() == window; });
    if (owner && !owner->disabled && owner->frame->isVisible()) {
        bringWindowToTop(owner);
    }
}

Application& applicationOf(const Window* window)
{
    return *checked(window).app;
}

WindowKind windowKind(const Window* window)
{
    return checked(window).kind;
}

Window* parentWindow(const Window* window)
{
    return checked(window).parent;
}

Window* ownerWindow(const Window* window)
{
    const Window& target = checked(window);
    const QWindow* handle = target.frame->windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner) {
        return nullptr;
    }
    for (const std::unique_ptr<Window>& other : target.app->state->windows) {
        if (other->frame->windowHandle() == owner) {
            return other.get();
        }
    }
    return nullptr;
}

void showWindow(Window* window, ShowState state)
{
    Window& target = checked(window);
    QWidget* frame = target.frame;
    switch (state) {
    case ShowState::Hidden:
        frame->hide();
        return;
    case ShowState::Normal:
        // A window without a sizing border that was maximised has its own size again.
        if (target.fixedSize.isValid() && frame->maximumSize() != target.fixedSize) {
            frame->setFixedSize(target.fixedSize);
        }
        frame->showNormal();
        break;
    case ShowState::Maximised:
        // A window without a sizing border is maximised all the same, as on the old desktop,
        // when the program asks for it (a program started maximised): its controls keep
        // their places, and its background fills the screen.
        if (target.kind == WindowKind::TopLevel && !has(target.style, WindowStyle::SizingBorder)) {
            frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        frame->showMaximized();
        break;
    case ShowState::Minimised:
        frame->showMinimized();
        break;
    case ShowState::FullScreen:
        if (target.kind == WindowKind::TopLevel) {
            frame->showFullScreen();
        } else {
            frame->showMaximized();
        }
        break;
    }
    if (target.kind == WindowKind::TopLevel && state != ShowState::Minimised) {
        bringWindowToTop(window);
        // A window manager that is starting can take the request to show a window and not
        // carry it out (openbox drops one that comes while it sets itself up), and the
        // window would stay away until it is shown again: a window still not on the screen
        // half a second later is asked for once more.
        QTimer::singleShot(500, frame, [frame] {
            QWindow* native = frame->windowHandle();
            if (frame->isVisible() && native && !native->isExposed() && !(frame->windowState() & Qt::WindowMinimized)) {
                const Qt::WindowStates states = frame->windowState();
                frame->hide();
                frame->setWindowState(states);
                frame->show();
            }
        });
    }
    if (!target.shownOnce) {
        target.shownOnce = true;
        post(target, MessageKind::Paint);
        if (!frame->focusWidget()) {
            target.surface->setFocus();
        }
    }
}

// Qt's states can be combined, so the order of the tests matters: a maximised window that was then
// minimised reports Minimised. A window whose parent is hidden, but which was not hidden itself,
// does not count as Hidden.
ShowState showState(const Window* window)
{
    const QWidget* frame = checked(window).frame;
    if (frame->isHidden()) {
        return ShowState::Hidden;
    }
    if (frame->isMinimized()) {
        return ShowState::Minimised;
    }
    if (frame->isFullScreen()) {
        return ShowState::FullScreen;
    }
    if (frame->isMaximized()) {
        return ShowState::Maximised;
    }
    return ShowState::Normal;
}

// Unlike showState this takes the parents into account: a child of a hidden window is not visible.
bool isWindowVisible(const Window* window)
{
    return checked(window).frame->isVisible();
}

void setWindowText(Window* window, std::string_view caption)
{
    checked(window).frame->setWindowTitle(toQString(readableCaption(caption)));
}

std::string windowText(const Window* window)
{
    return toStdString(checked(window).frame->windowTitle());
}

void enableWindow(Window* window, Availability availability)
{
    Window& target = checked(window);
    target.disabled = availability == Availability::Disabled;
    target.frame->setEnabled(!target.disabled);
    // Disabling took the keyboard focus away; enabled again, the window takes it back, so
    // that its keys (Escape in the view) work without a click first.
    if (!target.disabled && !target.frame->focusWidget()) {
        target.surface->setFocus();
    }
}

bool isWindowEnabled(const Window* window)
{
    return !checked(window).disabled;
}

Size clientSize(const Window* window)
{
    const QSize size = checked(window).surface->size();
    return {size.width(), size.height()};
}

Rect windowRect(const Window* window)
{
    const Window& target = checked(window);
    if (target.kind != WindowKind::TopLevel) {
        const QRect geometry = target.frame->geometry();
        return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
    }
    // Reverses placeWindow: a sizable, captioned window with a client area of 392 by 273 is
    // reported as 400 by 300. The position is that of the decorated frame, which is also what
    // move() sets.
    const FrameMetrics metrics = frameMetrics(target.style);
    const QPoint at = target.frame->frameGeometry().topLeft();
    const QSize size = target.frame->size();
    return {at.x(), at.y(), size.width() + 2 * metrics.border, size.height() + metrics.caption + 2 * metrics.border};
}

void moveWindow(Window* window, Rect rect)
{
    placeWindow(checked(window), rect);
}

void bringWindowToTop(Window* window)
{
    Window& target = checked(window);
    if (headless(*target.app)) {
        return; // nothing stands in front of anything without a display
    }
    // Child and document windows are only raised among their siblings; activation applies to
    // top-level windows.
    target.frame->raise();
    if (target.kind == WindowKind::TopLevel) {
        target.frame->activateWindow();
    }
}

void acceptFiles(Window* window, bool accept)
{
    Window& target = checked(window);
    target.frame->setAcceptDrops(accept);
}

void dropFiles(Window* window, const std::vector<std::string>& paths)
{
    Window& target = checked(window);
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    const QPoint centre = target.frame->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.frame, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.frame, &drop);
}

void setTopmost(Window* window, bool topmost)
{
    Window& target = checked(window);
    if (target.kind != WindowKind::TopLevel) {
        return;
    }
    target.style = topmost ? target.style | WindowStyle::Topmost
                           : WindowStyle(unsigned(target.style) & ~unsigned(WindowStyle::Topmost));
    // The state has to be read before the flag changes, since the window is hidden afterwards and
    // would be reported as Hidden.
    const ShowState state = showState(window);
    // Changing the flags of a shown window hides it; it is shown again as it was.
    target.frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (state != ShowState::Hidden) {
        const bool first = target.shownOnce;
        showWindow(window, state);
        target.shownOnce = first;
    }
}

bool isTopmost(const Window* window)
{
    return (checked(window).frame->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

// Returns the procedure that was installed before, so the caller can pass messages on to it or put
// it back later.
WindowProcedure setWindowProcedure(Window* window, WindowProcedure procedure)
{
    Window& target = checked(window);
    std::swap(target.procedure, procedure);
    return procedure;
}

gdi::RasterCanvas& windowCanvas(Window* window)
{
    Window& target = checked(window);
    target.surfaceDrawn = true;
    target.drawsDirectly = true;
    target.showsDeviceFrame = false;
    return target.canvas;
}

double devicePixelRatio(const Window* window)
{
    return checked(window).surface->devicePixelRatioF();
}

Size deviceClientSize(const Window* window)
{
    const Window& target = checked(window);
    const QSize logical = target.surface->size();
    const double ratio = target.surface->devicePixelRatioF();
    if (ratio == 1.0)
        return {logical.width(), logical.height()};
    return {int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))};
}

void bitBlt(Window* window, int x, int y, const gdi::RasterCanvas& source)
{
    Window& target = checked(window);
    const Size device = deviceClientSize(window);
    const QSize logical = target.surface->size();
    const bool scaled = device.width != logical.width() || device.height != logical.height();
    if (scaled && x == 0 && y == 0 && source.width() == device.width && source.height() == device.height) {
        if (target.deviceFrame.width() != device.width || target.deviceFrame.height() != device.height) {
            target.deviceFrame = gdi::RasterCanvas(device.width, device.height);
            target.deviceImage = QImage(reinterpret_cast<uchar*>(target.deviceFrame.pixels()), device.width,
                                        device.height, qsizetype(device.width) * 4, QImage::Format_RGB32);
        }
        target.deviceImage.setDevicePixelRatio(target.surface->devicePixelRatioF());
        target.deviceFrame.copyFrom(source, 0, 0);
        target.showsDeviceFrame = true;
    } else {
        target.canvas.copyFrom(source, x, y);
        target.showsDeviceFrame = false;
    }
    target.surface->repaint();
}

void updateWindow(Window* window)
{
    checked(window).surface->repaint();
}

// Asks the program to redraw through a Paint message and lets Qt schedule its own repaint, while
// updateWindow repaints immediately from what the canvas holds.
void invalidateWindow(Window* window)
{
    Window& target = checked(window);
    post(target, MessageKind::Paint);
    target.surface->update();
}

void setScrollRange(Window* window, ScrollBar bar, int minimum, int maximum)
{
    QScrollBar* scrollBar = barOf(window, bar);
    // A maximum below the minimum collapses the range to the minimum. A page is a tenth of the
    // range but at least 1: 0 to 200 pages by 20, 0 to 5 by 1.
    scrollBar->setRange(minimum, std::max(minimum, maximum));
    scrollBar->setPageStep(std::max(1, (maximum - minimum) / 10));
}

void setScrollPos(Window* window, ScrollBar bar, int position)
{
    QScrollBar* scrollBar = barOf(window, bar);
    // Qt clamps the value to the range, so 120 in a range of 0 to 100 becomes 100. The range
    // should be set first, as a new bar only allows 0.
    scrollBar->setValue(position);
    scrollBar->setSliderPosition(scrollBar->value());
}

int scrollPos(const Window* window, ScrollBar bar)
{
    // This is the accepted value, not the proposed position that a scroll message carries; after
    // an arrow click it stays the same until the program calls setScrollPos.
    return barOf(window, bar)->value();
}

int scrollRangeMaximum(const Window* window, ScrollBar bar)
{
    return barOf(window, bar)->maximum();
}

// Client coordinates count from the surface's top-left corner, inside any decoration;
// clientToScreen is the inverse.
Point screenToClient(const Window* window, Point screen)
{
    const QPoint client = checked(window).surface->mapFromGlobal(QPoint(screen.x, screen.y));
    return {client.x(), client.y()};
}

Point clientToScreen(const Window* window, Point client)
{
    const QPoint screen = checked(window).surface->mapToGlobal(QPoint(client.x, client.y));
    return {screen.x(), screen.y()};
}

} // namespace kuvix::win
