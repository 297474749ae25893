/*
 * Turns Qt events on a window, its client area and its controls into messages on the application's
 * queue, and shows the pixels the program has drawn. Input, close requests, moves, resizes and
 * dropped files are queued with their window, so the program answers them later instead of inside
 * the Qt event. Painting runs the other way: the client area copies out an image laid over the
 * canvas memory, and an owner-drawn button calls its drawing code at once and then copies its own
 * image. The widgets keep a reference to their Window, which must therefore outlive their event
 * handling. The key tables at the end translate between Qt keys and the program's key codes in
 * both directions.
 */
#include "platform/win/application_state.h"
#include "platform/win/window_state.h"

#include "platform/win/keys.h"
#include "platform/gdi/scaled_canvas.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

namespace kuvix::win {

// The const_cast lets calls that take a const Window* as a handle still change the window's state.
// The pointer must not be null; the assert tests that where asserts are compiled in.
Window& checked(const Window* window)
{
    assert(window && "a window call needs a window");
    return *const_cast<Window*>(window);
}

// Null means that the window has no control with this id. The pointer leads into a map node, so it
// stays valid while other controls come and go, until this very entry is erased.
Control* findControl(const Window* window, int id)
{
    Window& state = checked(window);
    auto found = state.controls.find(id);
    return found == state.controls.end() ? nullptr : &found->second;
}

// For ids that must exist; a caller that may meet a missing control uses findControl and tests the
// result.
Control& controlOf(const Window* window, int id)
{
    Control* control = findControl(window, id);
    assert(control && "no control with this id in the window");
    return *control;
}

// Serves messages that need no more than a kind and an id. Those with a position, size, key or
// files fill a QueuedMessage themselves.
void post(Window& window, MessageKind kind, int id)
{
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = kind;
    entry.message.id = id;
    enqueue(*window.app, std::move(entry));
}

void fillCanvas(gdi::RasterCanvas& canvas, gdi::Colour colour)
{
    const gdi::Pixel pixel = gdi::toPixel(colour);
    // Relies on the rows lying one after another without padding. Both factors are widened before
    // the multiplication, so the product is not computed in int.
    std::fill_n(canvas.pixels(), std::size_t(canvas.width()) * std::size_t(canvas.height()), pixel);
}

// The length goes along with the pointer because a string_view need not end in a zero byte.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string toStdString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Compares with the size last reported, so a resize event that leaves the client area at 300 by
// 200 queues nothing. A real change queues Size first and then Paint, so the program knows the new
// size before it is asked to draw.
void reportClientSize(Window& window)
{
    const QSize now = window.surface->size();
    const Size size{now.width(), now.height()};
    if (size == window.reportedClientSize) {
        return;
    }
    window.reportedClientSize = size;
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::Size;
    entry.message.size = size;
    enqueue(*window.app, std::move(entry));
    post(window, MessageKind::Paint);
}

// Queues a Move only when the position differs from the last one reported, since Qt may send
// several move events for the same place.
void reportPosition(Window& window, Point position)
{
    if (position == window.reportedPosition) {
        return;
    }
    window.reportedPosition = position;
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::Move;
    entry.message.position = position;
    enqueue(*window.app, std::move(entry));
}

// Runs synchronously: item lives on this stack frame, so neither the draw function nor a window
// procedure may keep the pointer after returning. The control's canvas and image must already
// exist, which OwnerDrawButton::paintEvent sees to. A draw function set on the control takes
// precedence, and the window procedures are then not asked.
void paintOwnerDrawn(Window& window, Control& control, bool pressed, bool focused)
{
    DrawItem item;
    item.id = control.id;
    item.canvas = control.canvas.get();
    item.scale = control.image.devicePixelRatio();
    // Declared outside the branch because item.surface may point into it and must stay valid
    // during the drawing calls below.
    std::optional<gdi::ScaledCanvas> scaled;
    if (item.scale != 1)
        item.surface = &scaled.emplace(*control.canvas, item.scale);
    else
        item.surface = control.canvas.get();
    // The size is in widget units, not canvas pixels: an 80 by 24 button at scale 1.5 has a canvas
    // of 120 by 36, yet the size given here remains 80 by 24.
    item.size = {control.widget->width(), control.widget->height()};
    item.pressed = pressed;
    item.focused = focused;
    item.disabled = !control.widget->isEnabled();
    if (control.draw) {
        control.draw(item);
        return;
    }
    // Asks the control's own window first and then each parent until one answers Handled. Windows
    // without a procedure are passed over. The request names the control's window throughout, so a
    // parent can tell where the id belongs.
    for (Window* owner = &window; owner; owner = owner->parent) {
        if (!owner->procedure) {
            continue;
        }
        Message request;
        request.window = &window;
        request.kind = MessageKind::DrawItem;
        request.id = control.id;
        request.drawItem = &item;
        // The call goes through a local copy, so a handler that sets another procedure for this
        // window does not replace the one that is running.
        WindowProcedure procedure = owner->procedure;
        if (procedure(request) == Disposition::Handled) {
            return;
        }
    }
}

// ---- SurfaceWidget -------------------------------------------------------------------

SurfaceWidget::SurfaceWidget(Window& window, QWidget* parent) : QWidget(parent), window(window)
{
    // The canvas covers every pixel, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking Qt reports moves only while a button is held, and the program would miss
    // plain MouseMove messages.
    setMouseTracking(true);
    // Clicks give the client area the keys, but the tab order stays with the controls.
    setFocusPolicy(Qt::ClickFocus);
}

// Both images are drawn from the top left corner. Nothing is drawn by the program here; the event
// only shows what was drawn before it.
void SurfaceWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (window.showsDeviceFrame)
        painter.drawImage(0, 0, window.deviceImage);
    else
        painter.drawImage(0, 0, window.image);
}

void SurfaceWidget::resizeEvent(QResizeEvent*)
{
    // An empty widget still gets a canvas of one pixel, so canvas and image never have a zero side
    // here.
    const int width = std::max(1, this->width());
    const int height = std::max(1, this->height());
    // Resizing the canvas discards the picture, so this is done only for a real change, and the
    // new canvas starts out in the background colour.
    if (window.canvas.width() != width || window.canvas.height() != height) {
        window.canvas.resize(width, height);
        fillCanvas(window.canvas, window.background);
        // The QImage does not copy the pixels but points at the canvas memory. It has to be made
        // anew after every canvas resize, before anything paints from it. A row is width * 4
        // bytes: 400 for a width of 100.
        window.image = QImage(reinterpret_cast<uchar*>(window.canvas.pixels()), width, height,
                              qsizetype(width) * 4, QImage::Format_RGB32);
    }
    if (window.documentArea) {
        window.documentArea->setGeometry(rect());
    }
    // Comes last, when the canvas and the document area already have the size that is being
    // reported.
    reportClientSize(window);
}

// Queues the button that caused the event, with the position rounded to whole client units.
// Buttons other than left, right and middle leave through the default case without a message.
void SurfaceWidget::mouseMessage(QMouseEvent* event, bool press)
{
    MessageKind kind = MessageKind::None;
    switch (event->button()) {
    case Qt::LeftButton:
        kind = press ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp;
        break;
    case Qt::RightButton:
        kind = press ? MessageKind::RightButtonDown : MessageKind::RightButtonUp;
        break;
    case Qt::MiddleButton:
        kind = press ? MessageKind::MiddleButtonDown : MessageKind::MiddleButtonUp;
        break;
    default:
        return;
    }
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = kind;
    const QPoint at = event->position().toPoint();
    entry.message.position = {at.x(), at.y()};
    enqueue(*window.app, std::move(entry));
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event)
{
    mouseMessage(event, true);
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The old desktop reports a second press of a double click as a press as well.
    mouseMessage(event, true);
}

// With the double click handled as a press, a double click of the left button reaches the program
// as down, up, down, up.
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event)
{
    mouseMessage(event, false);
}

// Builds its own message, because Qt gives a move no causing button and mouseMessage would drop
// it.
void SurfaceWidget::mouseMoveEvent(QMouseEvent* event)
{
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::MouseMove;
    const QPoint at = event->position().toPoint();
    entry.message.position = {at.x(), at.y()};
    enqueue(*window.app, std::move(entry));
}

// A key passes three stages: Alt+F4 on a top-level window, then the keys a dialog answers itself,
// then the queue. A key taken by an earlier stage produces no key message.
void SurfaceWidget::keyPressEvent(QKeyEvent* event)
{
    const int virtualKey = virtualKeyOf(*event);
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    if (alt && virtualKey == key::f4 && window.kind == WindowKind::TopLevel) {
        // Alt+F4 is the keyboard's Close, where the desktop leaves it to the window.
        if (window.frame->isEnabled()) {
            post(window, MessageKind::Close);
        }
        // Returns for a disabled frame as well, so Alt+F4 is then swallowed and does not turn up
        // as a SystemKeyDown.
        return;
    }
    if (!alt && answerDialogKey(window, virtualKey)) {
        return;
    }
    QueuedMessage entry;
    entry.message.window = &window;
    // Any key held with Alt, and F10 or Alt alone, counts as a system key. Such a key gets no
    // Character message below.
    entry.message.kind = (alt || virtualKey == key::f10 || virtualKey == key::alt) ? MessageKind::SystemKeyDown
                                                                                : MessageKind::KeyDown;
    entry.message.key = virtualKey;
    const bool system = entry.message.kind == MessageKind::SystemKeyDown;
    enqueue(*window.app, std::move(entry));
    const QString text = event->text();
    // The character follows its KeyDown in the queue. The A key gives KeyDown with 65 and then
    // Character with 97, or with 65 when Shift is held. Keys without text, such as the arrows,
    // stop at KeyDown.
    if (!system && !text.isEmpty()) {
        QueuedMessage character;
        character.message.window = &window;
        character.message.kind = MessageKind::Character;
        // Going through UCS-4 takes the first code point whole, even where UTF-16 needs a
        // surrogate pair for it.
        character.message.key = int(text.toUcs4().value(0));
        enqueue(*window.app, std::move(character));
    }
}

// Alt is judged at the moment of release: when Alt is let go before X, X went down as
// SystemKeyDown but comes up as KeyUp. Dialog keys are not filtered here, so an Escape that closed
// a dialog can still be followed by its KeyUp.
void SurfaceWidget::keyReleaseEvent(QKeyEvent* event)
{
    const int virtualKey = virtualKeyOf(*event);
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = (alt || virtualKey == key::f10 || virtualKey == key::alt) ? MessageKind::SystemKeyUp
                                                                                : MessageKind::KeyUp;
    entry.message.key = virtualKey;
    enqueue(*window.app, std::move(entry));
}

namespace {

// The push button of a dialog that Return presses: the one with the keyboard focus, or else
// the default one; none when neither can be pressed.
QAbstractButton* buttonForReturn(const Window& window)
{
    const QWidget* focus = window.frame->focusWidget();
    QAbstractButton* fallback = nullptr;
    for (const auto& [id, control] : window.controls) {
        const bool button = control.kind == ControlKind::PushButton || control.kind == ControlKind::OwnerDrawButton;
        // A disabled or hidden button is passed over even if it has the focus or is the default
        // one, so Return cannot press it.
        if (!button || !control.widget->isEnabled() || !control.widget->isVisible()) {
            continue;
        }
        if (control.widget == focus) {
            // The cast relies on both control kinds let through above having a QAbstractButton as
            // their widget.
            return static_cast<QAbstractButton*>(control.widget);
        }
        if (has(control.style, ControlStyle::DefaultButton)) {
            // The search goes on, since a later control may have the focus. The map is ordered by
            // id, so among several default buttons the one with the highest id is kept.
            fallback = static_cast<QAbstractButton*>(control.widget);
        }
    }
    return fallback;
}

} // namespace

bool answerDialogKey(Window& window, int virtualKey)
{
    // Both styles are required: a top-level window with a dialog frame but no system menu gets
    // Escape and Return as ordinary keys.
    const bool dialog = window.kind == WindowKind::TopLevel && has(window.style, WindowStyle::DialogFrame) &&
                        has(window.style, WindowStyle::SystemMenu);
    if (!dialog || window.disabled || !window.frame->isEnabled()) {
        return false;
    }
    if (virtualKey == key::escape) {
        // Only asks for the close; the window stays until the program acts on the message.
        post(window, MessageKind::Close);
        return true;
    }
    if (virtualKey == key::enter) {
        if (QAbstractButton* button = buttonForReturn(window)) {
            // click() emits the button's signals before it returns, so the program's reaction may
            // already have run by then. Nothing of the window is used after it.
            button->click();
            return true;
        }
    }
    // Also reached by Return when no button can be pressed; the caller then queues it as a normal
    // key.
    return false;
}

// ---- ControlMouseReporter ----------------------------------------------------------------

ControlMouseReporter::ControlMouseReporter(Window& window, int id, QWidget* control)
    : QObject(control), window(window), id(id)
{
    // The control and its parts (the edit field of a combo box, the page of a multi-line
    // edit) report moves without a button too, and their mouse input stays theirs instead
    // of reaching the client area as well.
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    // findChildren does not include the control itself. Only parts that exist at this moment are
    // watched, so the reporter must be made after the control has built its inner widgets. Being a
    // child of the control, it is deleted along with it.
    parts.prepend(control);
    for (QWidget* part : parts) {
        part->setMouseTracking(true);
        part->setAttribute(Qt::WA_NoMousePropagation);
        part->installEventFilter(this);
    }
}

// Every path returns false, which lets the event go on to the control; the message is an extra
// report and does not replace the control's own handling.
bool ControlMouseReporter::eventFilter(QObject* watched, QEvent* event)
{
    MessageKind kind = MessageKind::None;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A double click counts as a press, as it does in the client area. For a move the value is not
    // used.
    const bool press = type != QEvent::MouseButtonRelease;
    switch (type == QEvent::MouseMove ? Qt::NoButton : mouse->button()) {
    case Qt::NoButton: kind = MessageKind::MouseMove; break;
    case Qt::LeftButton: kind = press ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp; break;
    case Qt::RightButton: kind = press ? MessageKind::RightButtonDown : MessageKind::RightButtonUp; break;
    case Qt::MiddleButton: kind = press ? MessageKind::MiddleButtonDown : MessageKind::MiddleButtonUp; break;
    default: return false;
    }
    const auto* widget = static_cast<QWidget*>(watched);
    if (window.disabled || !widget->isEnabled()) {
        return false;
    }
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = kind;
    entry.message.id = id;
    // The watched widget may be a part nested inside the control, so its local position would have
    // the wrong origin. Going through global coordinates gives the place relative to the client
    // area, whichever part was hit.
    const QPoint at = window.surface->mapFromGlobal(mouse->globalPosition().toPoint());
    entry.message.position = {at.x(), at.y()};
    enqueue(*window.app, std::move(entry));
    return false;
}

// ---- FrameWidget and DocumentWidget ----------------------------------------------------

namespace {

// Shared by both kinds of frame. The event is ignored in every case, so a request to a disabled
// window is dropped and the window still stays open.
void closeRequested(Window& window, QCloseEvent* event)
{
    // Closing is the program's decision: the request becomes a message.
    event->ignore();
    if (!window.disabled && window.frame->isEnabled()) {
        post(window, MessageKind::Close);
    }
}

// Compares the state before the change, taken from the event, with the present one. Going down to
// minimised posts Minimise and coming back posts Paint; a change from normal to maximised posts
// nothing.
void stateChanged(Window& window, QEvent* event, bool minimised)
{
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimised = (change->oldState() & Qt::WindowMinimized) != 0;
    if (minimised && !wasMinimised) {
        post(window, MessageKind::Minimise);
    } else if (!minimised && wasMinimised) {
        post(window, MessageKind::Paint);
    }
}

} // namespace

FrameWidget::FrameWidget(Window& window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window(window)
{
}

namespace {

// The local files a drag carries; none when it carries anything else as well.
std::vector<std::string> droppedPaths(const QMimeData* data)
{
    // An empty result serves as the refusal in the drag handlers. A single URL that is not a local
    // file empties it: two files and one web address give no paths at all.
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths.push_back(toStdString(url.toLocalFile()));
    }
    return paths;
}

} // namespace

// A widget has to accept the entering drag for Qt to offer it the drop.
void FrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!window.disabled && !droppedPaths(event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!window.disabled && !droppedPaths(event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths = droppedPaths(event->mimeData());
    // Tested again at the drop, because the window may have been disabled while the drag was under
    // way.
    if (window.disabled || paths.empty())
        return;
    event->acceptProposedAction();
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::DropFiles;
    entry.message.files = std::move(paths);
    enqueue(*window.app, std::move(entry));
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    closeRequested(window, event);
}

void FrameWidget::moveEvent(QMoveEvent*)
{
    // Child areas report no moves from here. For a top-level window the position is that of the
    // outer frame, title bar and border included.
    if (window.kind == WindowKind::TopLevel) {
        const QPoint at = frameGeometry().topLeft();
        reportPosition(window, {at.x(), at.y()});
    }
}

void FrameWidget::changeEvent(QEvent* event)
{
    stateChanged(window, event, isMinimized());
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && window.disabled) {
        // A click on a disabled window activates the window it waits for, as on the old
        // desktop, so that the keyboard reaches the dialog in front of it.
        for (const std::unique_ptr<Window>& other : window.app->state->windows) {
            // The first visible and enabled window owned by this one is brought forward, and the
            // search ends there. An owned window that is itself disabled is passed over, since it
            // could not take the input either.
            if (ownerWindow(other.get()) == &window && other->frame->isVisible() && !other->disabled) {
                other->frame->raise();
                other->frame->activateWindow();
                break;
            }
        }
    }
    QWidget::changeEvent(event);
}

DocumentWidget::DocumentWidget(Window& window, QWidget* parent) : QMdiSubWindow(parent), window(window) {}

void DocumentWidget::closeEvent(QCloseEvent* event)
{
    closeRequested(window, event);
}

// The base class gets the event first to do its own sub-window work. The position is relative to
// the parent widget, not to the screen.
void DocumentWidget::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    reportPosition(window, {x(), y()});
}

void DocumentWidget::changeEvent(QEvent* event)
{
    stateChanged(window, event, isMinimized());
    QMdiSubWindow::changeEvent(event);
}

// ---- controls ---------------------------------------------------------------------------

OwnerDrawButton::OwnerDrawButton(Window& window, int id, QWidget* parent)
    : QAbstractButton(parent), window(window), id(id)
{
    // The button takes the focus both by Tab and by click, and paintEvent passes that state on to
    // the drawing code.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OwnerDrawButton::paintEvent(QPaintEvent*)
{
    // Looked up by id at every paint, so the button draws nothing while the window has no entry
    // for it.
    Control* control = findControl(&window, id);
    if (!control) {
        return;
    }
    // Drawn at the screen's pixels, so that its text and edges stay sharp when scaled.
    const double ratio = devicePixelRatioF();
    // Rounded up so that the canvas covers the whole widget: 75 units at a ratio of 1.25 are 93.75
    // pixels and become 94.
    const int width = std::max(1, int(std::ceil(this->width() * ratio)));
    const int height = std::max(1, int(std::ceil(this->height() * ratio)));
    // The ratio is compared as well as the size, because the image carries it and small buttons
    // can round to the same pixel size at two ratios.
    if (!control->canvas || control->canvas->width() != width || control->canvas->height() != height ||
        control->image.devicePixelRatio() != ratio) {
        control->canvas = std::make_unique<gdi::RasterCanvas>(width, height);
        // Needed for each new canvas, since the replaced one takes its link to the shared glyph
        // cache with it.
        control->canvas->shareGlyphCache(glyphCache(*window.app));
        // Points into the new canvas without copying, so canvas and image have to be replaced
        // together. The ratio set on it makes Qt show the pixels at the widget's size.
        control->image = QImage(reinterpret_cast<uchar*>(control->canvas->pixels()), width, height,
                                qsizetype(width) * 4, QImage::Format_RGB32);
        control->image.setDevicePixelRatio(ratio);
    }
    // An owner-drawn control starts from its window's background, as the old desktop's
    // buttons stood on the dialog colour.
    fillCanvas(*control->canvas, window.background);
    // The drawing code must not remove this control, because its image is used right afterwards.
    // If no procedure handles the request, the plain background is what appears.
    paintOwnerDrawn(window, *control, isDown(), hasFocus());
    QPainter painter(this);
    painter.drawImage(0, 0, control->image);
}

FrameControl::FrameControl(QColor colour, QWidget* parent, Fill fill) : QWidget(parent), colour(colour), fill(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fill == Fill::Solid) {
        painter.fillRect(rect(), colour);
        return;
    }
    const int w = width();
    const int h = height();
    // Four filled strips, one unit thick, form the outline. For 10 by 6 they are rows 0 and 5 and
    // columns 0 and 9.
    painter.fillRect(0, 0, w, 1, colour);
    painter.fillRect(0, h - 1, w, 1, colour);
    painter.fillRect(0, 0, 1, h, colour);
    painter.fillRect(w - 1, 0, 1, h, colour);
}

SpinBar::SpinBar(Window& window, int id, QWidget* parent) : QWidget(parent), window(window), id(id)
{
    setFocusPolicy(Qt::NoFocus);
    repeat.setSingleShot(false);
    // The first tick comes after the delay set by press and then shortens the interval. A button
    // held from time 0 queues scrolls at 0, 400, 450 and 500 ms and so on.
    QObject::connect(&repeat, &QTimer::timeout, [this] {
        repeat.setInterval(50);
        if (held != ScrollCode::None) {
            QueuedMessage entry;
            entry.message.window = &this->window;
            entry.message.kind = MessageKind::VerticalScroll;
            entry.message.id = this->id;
            entry.message.scrollCode = held;
            enqueue(*this->window.app, std::move(entry));
        }
    });
}

// Queues the first step at once and leaves the repeats to the timer. Starting with 400 also
// restores the long delay that an earlier repeat had cut to 50. held drives both the repeats and
// the sunken look.
void SpinBar::press(ScrollCode code)
{
    if (!isEnabled()) {
        return;
    }
    held = code;
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::VerticalScroll;
    entry.message.id = id;
    entry.message.scrollCode = code;
    enqueue(*window.app, std::move(entry));
    repeat.start(400);
    update();
}

// Does nothing unless an arrow is held, so each press is closed by at most one EndScroll and a
// stray release is harmless.
void SpinBar::release()
{
    if (held == ScrollCode::None) {
        return;
    }
    held = ScrollCode::None;
    repeat.stop();
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::VerticalScroll;
    entry.message.id = id;
    entry.message.scrollCode = ScrollCode::EndScroll;
    enqueue(*window.app, std::move(entry));
    update();
}

void SpinBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The upper half scrolls up and the lower half down: with a height of 20, y = 9 is LineUp
        // and y = 10 is LineDown.
        press(event->position().y() < height() / 2.0 ? ScrollCode::LineUp : ScrollCode::LineDown);
    }
}

void SpinBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        release();
    }
}

void SpinBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int half = h / 2;
    const QRect upper(0, 0, w, half);
    // Takes the odd row: a height of 21 is split into 10 and 11.
    const QRect lower(0, half, w, h - half);
    const QColor face(192, 192, 192);
    const QColor shadow(128, 128, 128);
    const QColor arrow = isEnabled() ? QColor(0, 0, 0) : shadow;
    for (const auto& [box, code] : {std::pair{upper, ScrollCode::LineUp}, std::pair{lower, ScrollCode::LineDown}}) {
        painter.fillRect(box, face);
        const bool sunken = held == code;
        // Light on the top and left edges makes the arrow box look raised; swapping the two
        // colours while it is held makes it look pressed in.
        painter.setPen(sunken ? shadow : QColor(255, 255, 255));
        painter.drawLine(box.left() + 1, box.top() + 1, box.right() - 1, box.top() + 1);
        painter.drawLine(box.left() + 1, box.top() + 1, box.left() + 1, box.bottom() - 1);
        painter.setPen(sunken ? QColor(255, 255, 255) : shadow);
        painter.drawLine(box.left() + 1, box.bottom() - 1, box.right() - 1, box.bottom() - 1);
        painter.drawLine(box.right() - 1, box.top() + 1, box.right() - 1, box.bottom() - 1);
        painter.setPen(QColor(0, 0, 0));
        // drawRect with a one-unit pen reaches one unit beyond the given width and height, so the
        // box is shrunk to keep the outline inside it.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const int cx = box.center().x() + (sunken ? 1 : 0);
        const int cy = box.center().y() + (sunken ? 1 : 0);
        // A box 16 wide and 12 high gives 12 / 4 = 3. The upward triangle then runs from cx - 3 to
        // cx + 3 at cy + 1, with its tip at cy - 2. Very small boxes keep a size of at least 2.
        const int size = std::max(2, std::min(w, box.height()) / 4);
        QPolygon triangle;
        if (code == ScrollCode::LineUp) {
            triangle << QPoint(cx - size, cy + size / 2) << QPoint(cx + size, cy + size / 2) << QPoint(cx, cy - size / 2 - 1);
        } else {
            triangle << QPoint(cx - size, cy - size / 2) << QPoint(cx + size, cy - size / 2) << QPoint(cx, cy + size / 2 + 1);
        }
        painter.setBrush(arrow);
        painter.setPen(arrow);
        painter.drawPolygon(triangle);
        // Without this reset the next box's drawRect would be filled with the arrow colour.
        painter.setBrush(Qt::NoBrush);
    }
}

// ---- keys -------------------------------------------------------------------------------

int virtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey; // the same codes as the upper-case characters
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // Works by offset because F1 to F12 are consecutive on the Qt side: Key_F5 becomes key::f1
        // + 4.
        return key::f1 + (qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return key::back;
    case Qt::Key_Tab: return key::tab;
    // Both Enter keys share one code, so the way back through qtKeyOf gives Key_Return for either.
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::enter;
    case Qt::Key_Shift: return key::shift;
    case Qt::Key_Control: return key::control;
    case Qt::Key_Alt: return key::alt;
    case Qt::Key_Pause: return key::pause;
    case Qt::Key_CapsLock: return key::capsLock;
    case Qt::Key_Escape: return key::escape;
    case Qt::Key_Space: return key::space;
    case Qt::Key_PageUp: return key::pageUp;
    case Qt::Key_PageDown: return key::pageDown;
    case Qt::Key_End: return key::end;
    case Qt::Key_Home: return key::home;
    case Qt::Key_Left: return key::left;
    case Qt::Key_Up: return key::up;
    case Qt::Key_Right: return key::right;
    case Qt::Key_Down: return key::down;
    case Qt::Key_Insert: return key::insert;
    case Qt::Key_Delete: return key::del;
    default: return key::unknown;
    }
}

int virtualKeyOf(const QKeyEvent& event)
{
    // Under X11 the Pause key held with Ctrl arrives as the keysym Break, which Qt knows no
    // key for; elsewhere it may arrive as Pause with the Ctrl modifier.
    constexpr quint32 breakKeysym = 0xff6b;
    const bool control = (event.modifiers() & Qt::ControlModifier) != 0;
    // Tested before the table lookup, which would turn a key unknown to Qt into key::unknown.
    if ((event.key() == 0 || event.key() == Qt::Key_unknown) && event.nativeVirtualKey() == breakKeysym) {
        return key::cancel;
    }
    if (event.key() == Qt::Key_Pause && control) {
        return key::cancel;
    }
    return virtualKeyOf(event.key());
}

// The reverse of virtualKeyOf for the keys listed. Any other value, key::cancel among them, gives
// Key_unknown, so callers have to expect that result.
int qtKeyOf(int virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return virtualKey;
    }
    if (virtualKey >= key::f1 && virtualKey < key::f1 + 12) {
        return Qt::Key_F1 + (virtualKey - key::f1);
    }
    switch (virtualKey) {
    case key::back: return Qt::Key_Backspace;
    case key::tab: return Qt::Key_Tab;
    case key::enter: return Qt::Key_Return;
    case key::shift: return Qt::Key_Shift;
    case key::control: return Qt::Key_Control;
    case key::alt: return Qt::Key_Alt;
    case key::pause: return Qt::Key_Pause;
    case key::escape: return Qt::Key_Escape;
    case key::space: return Qt::Key_Space;
    case key::pageUp: return Qt::Key_PageUp;
    case key::pageDown: return Qt::Key_PageDown;
    case key::end: return Qt::Key_End;
    case key::home: return Qt::Key_Home;
    case key::left: return Qt::Key_Left;
    case key::up: return Qt::Key_Up;
    case key::right: return Qt::Key_Right;
    case key::down: return Qt::Key_Down;
    case key::insert: return Qt::Key_Insert;
    case key::del: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

} // namespace kuvix::win
