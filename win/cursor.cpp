#include "win/cursor.h"

#include "win/application_state.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace kuvix::win {

namespace {

Qt::CursorShape qtShapeOf(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::Hourglass: return Qt::WaitCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::UpArrow: return Qt::UpArrowCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::SizeHorizontal: return Qt::SizeHorCursor;
    case CursorShape::SizeVertical: return Qt::SizeVerCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace

void setCursor(Application& app, CursorShape shape)
{
    ApplicationState& state = *app.state;
    if (shape == state.cursor) {
        return;
    }
    // The arrow is the desktop's own cursor; every other shape overrides it for the whole
    // program until the arrow is set again.
    if (state.cursor != CursorShape::Arrow) {
        // Qt stacks override cursors, so the old one is popped before a new one is pushed.
        // Hourglass to Cross pops one and pushes one; Hourglass to Arrow only pops.
        QGuiApplication::restoreOverrideCursor();
    }
    if (shape != CursorShape::Arrow) {
        QGuiApplication::setOverrideCursor(QCursor(qtShapeOf(shape)));
    }
    state.cursor = shape;
}

CursorShape currentCursor(const Application& app)
{
    return app.state->cursor;
}

Point getCursorPos(const Application& app)
{
    if (const StandInInput* standIn = app.state->standIn.get()) {
        return standIn->cursor();
    }
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

bool pointerCanBeMoved(const Application& app)
{
    if (const StandInInput* standIn = app.state->standIn.get())
        return standIn->pointerMovable();
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

PointerMove setCursorPos(Application& app, int x, int y)
{
    const Size screen = screenSize(app);
    // With a width of 640, x = 700 becomes 639 and x = -5 becomes 0. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow, if the screen size is 0.
    const Point kept{std::clamp(x, 0, std::max(0, screen.width - 1)), std::clamp(y, 0, std::max(0, screen.height - 1))};
    if (!pointerCanBeMoved(app))
        return PointerMove::NotAllowed;
    if (StandInInput* standIn = app.state->standIn.get()) {
        standIn->moveCursor(kept);
        return PointerMove::Moved;
    }
    QCursor::setPos(kept.x, kept.y);
    return PointerMove::Moved;
}

bool buttonDown(const Application& app, MouseButton button)
{
    if (const StandInInput* standIn = app.state->standIn.get()) {
        return standIn->buttonDown(button);
    }
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (button) {
    case MouseButton::Left: return (buttons & Qt::LeftButton) != 0;
    case MouseButton::Right: return (buttons & Qt::RightButton) != 0;
    case MouseButton::Middle: return (buttons & Qt::MiddleButton) != 0;
    }
    return false;
}

} // namespace kuvix::win
