/*
 * Lets a test act on Qt windows as mouse and keyboard would, and read back the pixels that a
 * window shows. Events go out through sendEvent, so their handlers have run when the sending
 * function returns. The pointer position, the button states and the queued idle steps live in one
 * ScriptedInput per application, which useScriptedInput must install before fixPointer,
 * setButtonState, whenIdle or idleStepsPending is called. sendMouse keeps that state in step with
 * the events it sends, so code that polls the buttons and code that handles events see the same
 * thing.
 */
#include "tests/support/test_input.h"

#include "win/keys.h"
#include "win/stand_in_input.h"
#include "win/window_state.h"
#include "tests/support/scripted_ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextEdit>

#include <array>
#include <cassert>
#include <deque>

namespace kuvix::win {

namespace {

// The cursor and the buttons as the test set them, and the steps it scripted.
class ScriptedInput final : public StandInInput {
public:
    Point cursor() const override { return cursorAt; }
    void moveCursor(Point to) override { cursorAt = to; }
    bool pointerMovable() const override { return movable; }
    // The enumerator's value is the index. sendMouse writes left to 0, right to 1 and middle to 2
    // in the same array, so the numbering of MouseButton has to match that.
    bool buttonDown(MouseButton button) const override { return buttons[std::size_t(button)]; }

    // Runs one step per call, in the order they were queued; false means that there was none to
    // run.
    bool takeStep() override
    {
        if (steps.empty())
            return false;
        // Taken off first, so that a step may script the next ones.
        std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }
    bool stepsLeft() const override { return !steps.empty(); }
    // Throws instead of blocking, since no real input will come to end the wait and the test would
    // hang.
    void waitWithoutInput() override
    {
        throw ScriptError("the program waits for input that the test has not scripted");
    }

    // In screen coordinates: sendMouse stores the global position here, not the client one.
    Point cursorAt{};
    // Only reported through pointerMovable; moveCursor changes cursorAt whatever this says.
    bool movable = true;
    std::array<bool, 3> buttons{};
    std::deque<std::function<void()>> steps;
};

ScriptedInput& scripted(const Application& app)
{
    auto* input = dynamic_cast<ScriptedInput*>(standInInput(app));
    assert(input && "useScriptedInput was not called for this application");
    return *input;
}

} // namespace

void useScriptedInput(Application& app)
{
    useStandInInput(app, std::make_unique<ScriptedInput>());
}

void fixPointer(Application& app)
{
    scripted(app).movable = false;
}

// Changes only the state that buttonDown reports and sends no event; sendMouse does both.
void setButtonState(Application& app, MouseButton button, ButtonState state)
{
    scripted(app).buttons[std::size_t(button)] = state == ButtonState::Down;
}

void whenIdle(Application& app, std::function<void()> step)
{
    scripted(app).steps.push_back(std::move(step));
}

bool idleStepsPending(const Application& app)
{
    return scripted(app).stepsLeft();
}

// A control that is not a button is passed over silently. isVisible is also false while a parent
// is hidden, so a click before the window is shown does nothing.
void clickControl(Window* window, int id)
{
    Control& control = controlOf(window, id);
    auto* button = qobject_cast<QAbstractButton*>(control.widget);
    // The mouse reaches neither a hidden button nor a disabled one (click() checks that).
    if (button && button->isVisible()) {
        button->click();
    }
}

// Sends one key press and release per character. A combo box must be editable, because the keys go
// to its line edit and lineEdit() is null otherwise.
void typeText(Window* window, int id, std::string_view text)
{
    Control& control = controlOf(window, id);
    QWidget* receiver = control.widget;
    if (auto* combo = qobject_cast<QComboBox*>(receiver)) {
        receiver = combo->lineEdit();
    } else if (auto* edit = qobject_cast<QTextEdit*>(receiver)) {
        receiver = edit->viewport();
        edit->setFocus();
    }
    const QString characters = toQString(text);
    for (const QChar character : characters) {
        const bool newline = character == QLatin1Char('\n');
        // Skipped so that a "\r\n" pair gives one Return, not two: "a\r\nb" is typed as A, Return,
        // B.
        if (character == QLatin1Char('\r')) {
            continue;
        }
        // Qt numbers its letter keys by the capital letter, so 'a' and 'A' both give Qt::Key_A;
        // the case survives only in the event's text.
        const int qtKey = newline ? int(Qt::Key_Return) : int(character.toUpper().unicode());
        const QString typed = newline ? QStringLiteral("\r") : QString(character);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, typed);
        QWidget* target = receiver;
        if (auto* edit = qobject_cast<QTextEdit*>(control.widget)) {
            target = edit; // a text edit takes keys on itself, not on its viewport
        }
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
}

void chooseComboEntry(Window* window, int id, int index)
{
    Control& control = controlOf(window, id);
    auto* combo = qobject_cast<QComboBox*>(control.widget);
    assert(combo && "not a combo box");
    if (!combo->isEnabled() || index < 0 || index >= combo->count()) {
        return;
    }
    combo->setCurrentIndex(index);
    combo->setEditText(combo->itemText(index));
    // Qt emits activated for a person's choice but not for setCurrentIndex, so it is emitted here
    // by hand. It comes last, so that handlers find the new entry in place, and also goes out when
    // the index was already the current one.
    emit combo->activated(index);
}

void clickScrollArrow(Window* window, int id, ScrollCode code)
{
    Control& control = controlOf(window, id);
    auto* bar = dynamic_cast<SpinBar*>(control.widget);
    assert(bar && "not a scroll-bar control");
    bar->press(code);
    bar->release();
}

void chooseMenuItem(Window* window, int id)
{
    Window& target = checked(window);
    auto found = target.menuItems.find(id);
    assert(found != target.menuItems.end() && "no menu item with this id");
    // trigger() looks at the action but not at the window, so the disabled frame, whose menu a
    // person could not open, has to be checked here.
    if (target.frame->isEnabled() && found->second->isEnabled() && !found->second->isSeparator()) {
        found->second->trigger();
    }
}

// Goes through the close event, whose handler may refuse, so the window can still be open
// afterwards.
void requestClose(Window* window)
{
    checked(window).frame->close();
}

void sendMouse(Window* window, MessageKind kind, Point client)
{
    Window& target = checked(window);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (kind) {
    case MessageKind::LeftButtonDown: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case MessageKind::LeftButtonUp: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case MessageKind::RightButtonDown: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case MessageKind::RightButtonUp: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case MessageKind::MiddleButtonDown: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
    case MessageKind::MiddleButtonUp: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
    case MessageKind::MouseMove: break;
    default: assert(false && "not a mouse message kind"); return;
    }
    // The event goes to the control under the pointer, as the mouse's would.
    QWidget* receiver = target.surface->childAt(QPoint(client.x, client.y));
    if (!receiver) {
        receiver = target.surface;
    }
    const QPoint global = target.surface->mapToGlobal(QPoint(client.x, client.y));
    // The receiver expects its own coordinates. For a control at (30, 10) on the surface, client
    // point (35, 12) becomes (5, 2).
    const QPoint local = receiver->mapFromGlobal(global);
    Qt::MouseButtons held;
    if (auto* input = dynamic_cast<ScriptedInput*>(standInInput(*target.app))) {
        input->cursorAt = {global.x(), global.y()};
        // The state is updated before held is built, because Qt's buttons() describes the moment
        // after the event: a press includes its own button and a release does not. With left down,
        // pressing right gives left and right; releasing left then gives right alone.
        if (button != Qt::NoButton) {
            const std::size_t index = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : 2;
            input->buttons[index] = type == QEvent::MouseButtonPress;
        }
        if (input->buttons[0]) held |= Qt::LeftButton;
        if (input->buttons[1]) held |= Qt::RightButton;
        if (input->buttons[2]) held |= Qt::MiddleButton;
    }
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &event);
}

void sendKey(Window* window, int virtualKey, Alt alt)
{
    Window& target = checked(window);
    // The frame remembers its focus widget even while the window is not active, so keys arrive
    // without real keyboard focus.
    QWidget* receiver = target.frame->focusWidget();
    if (!receiver) {
        receiver = target.surface;
    }
    Qt::KeyboardModifiers modifiers = alt == Alt::Down ? Qt::AltModifier : Qt::NoModifier;
    int qtKey = qtKeyOf(virtualKey);
    if (virtualKey == key::cancel) {
        qtKey = Qt::Key_Pause; // Ctrl+Break
        modifiers |= Qt::ControlModifier;
    }
    QString text;
    // Letters are typed as without Shift, so 'A' carries the text "a". With Alt down the text
    // stays empty, so that no character is inserted into a control.
    if (alt == Alt::Up && ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))) {
        text = QString(QChar(virtualKey)).toLower();
    } else if (alt == Alt::Up && virtualKey == 0x20) {
        text = QStringLiteral(" ");
    } else if (alt == Alt::Up && virtualKey == 0x0D) {
        text = QStringLiteral("\r");
    } else if (alt == Alt::Up && virtualKey == 0x1B) {
        text = QString(QChar(0x1B));
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(receiver, &press);
    QCoreApplication::sendEvent(receiver, &release);
}

gdi::Colour shownPixel(Window* window, Point client)
{
    // Read from the screen (the display server's copy of the window), not by painting the
    // widget again, so that a surface that was drawn on but never shown shows its old pixels.
    const Window& target = checked(window);
    QWidget* topLevel = static_cast<QWidget*>(target.surface)->window();
    // The grab takes positions relative to the top-level window, whose winId it is given, so the
    // surface's own offset has to be added.
    const QPoint at = target.surface->mapTo(topLevel, QPoint(client.x, client.y));
    QScreen* screen = topLevel->screen();
    const QImage shown = screen->grabWindow(topLevel->winId(), at.x(), at.y(), 1, 1).toImage();
    if (shown.isNull()) {
        return {};
    }
    const QColor colour = shown.pixelColor(0, 0);
    return gdi::Colour{std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

// The address serves to tell whether the image's buffer was replaced. constBits does not detach
// shared data as bits could, so asking does not itself change the answer.
const void* shownPixels(const Window* window)
{
    return checked(window).image.constBits();
}

} // namespace kuvix::win
