/*
 * Builds a window's controls as Qt widgets and lets the program reach them by window and id.
 * createControl enters a Control in the window's map, has makeWidget build the widget for its
 * kind, and then places it. What the user does comes back through Qt signals, which postCommand
 * turns into Command messages at the end of the application's queue instead of calling a handler
 * within the signal. The later functions look the entry up and cast its widget according to
 * control.kind, so those casts must match the classes makeWidget chooses.
 */
#include "win/control.h"

#include "win/application_state.h"
#include "win/window_state.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <cassert>

namespace kuvix::win {

namespace {

// The entry keeps its default target, Window, and points at the window without owning it;
// dropMessagesFor takes such entries out when the window is destroyed.
void postCommand(Window& window, int id, Notification notification)
{
    QueuedMessage entry;
    entry.message.window = &window;
    entry.message.kind = MessageKind::Command;
    entry.message.id = id;
    entry.message.notification = notification;
    enqueue(*window.app, std::move(entry));
}

// AlignRight is tested first and wins when both flags are set; with neither, the text goes left.
// Only the horizontal part is given, and callers add the vertical one where they need it.
Qt::Alignment alignmentOf(ControlStyle style)
{
    if (has(style, ControlStyle::AlignRight)) {
        return Qt::AlignRight;
    }
    if (has(style, ControlStyle::AlignCentre)) {
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// The old desktop's multi-line texts separate lines by CR LF; Qt's by LF.
QString fromLines(std::string_view text)
{
    QString converted = toQString(text);
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return converted;
}

// The reverse of fromLines. Each LF gains a CR, so the input must hold bare LFs: a CR LF already
// in it would come out as CR CR LF.
std::string toLines(const QString& text)
{
    QString converted = text;
    converted.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return toStdString(converted);
}

// Where a new entry goes in a list sorted without regard to case.
int sortedPosition(const QComboBox* combo, const QString& text)
{
    // The list must already be in this order. Entries equal to the new one are passed over, so it
    // lands behind them: pear added to apple, Pear goes to position 2. An empty list gives 0.
    int position = 0;
    while (position < combo->count() && QString::compare(combo->itemText(position), text, Qt::CaseInsensitive) <= 0) {
        ++position;
    }
    return position;
}

// The widget becomes a child of the client area, which owns it. The connected lambdas hold the
// window by reference and the id by value, so the Window must stay at its address as long as the
// widget can send signals.
QWidget* makeWidget(Window& window, Control& control, std::string_view text)
{
    QWidget* parent = window.surface;
    const int id = control.id;
    const ControlStyle style = control.style;
    switch (control.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(toQString(text), parent);
        // In a QDialog, Qt makes push buttons auto-default, and the one with the focus would then
        // take over Enter; here the DefaultButton style alone decides.
        button->setAutoDefault(false);
        button->setDefault(has(style, ControlStyle::DefaultButton));
        QObject::connect(button, &QPushButton::clicked, [&window, id] { postCommand(window, id, Notification::Clicked); });
        return button;
    }
    case ControlKind::OwnerDrawButton: {
        auto* button = new OwnerDrawButton(window, id, parent);
        button->setText(toQString(text));
        QObject::connect(button, &QAbstractButton::clicked, [&window, id] { postCommand(window, id, Notification::Clicked); });
        return button;
    }
    case ControlKind::StaticText: {
        auto* label = new QLabel(toQString(text), parent);
        // Left to itself, QLabel guesses the format, and a text that looks like markup would lose
        // its tags on display.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(!has(style, ControlStyle::SingleLine));
        label->setAlignment(alignmentOf(style) | Qt::AlignTop);
        return label;
    }
    case ControlKind::WhiteFrame:
        return new FrameControl(QColor(255, 255, 255), parent);
    case ControlKind::BlackFrame:
        return new FrameControl(QColor(0, 0, 0), parent);
    case ControlKind::BlackRectangle:
        return new FrameControl(QColor(0, 0, 0), parent, FrameControl::Fill::Solid);
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(toQString(text), parent);
        group->setFocusPolicy(Qt::NoFocus);
        return group;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(toQString(text), parent);
        edit->setAlignment(alignmentOf(style) | Qt::AlignVCenter);
        edit->setReadOnly(has(style, ControlStyle::ReadOnly));
        // Connected after the initial text, so only later changes are reported.
        QObject::connect(edit, &QLineEdit::textChanged, [&window, id] { postCommand(window, id, Notification::Change); });
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QTextEdit(parent);
        // Pasted text arrives without its formatting, which controlText could not return anyway,
        // since it reads plain text.
        edit->setAcceptRichText(false);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setReadOnly(has(style, ControlStyle::ReadOnly));
        edit->setTabChangesFocus(true);
        edit->setPlainText(fromLines(text));
        // The alignment goes into the document's default option because QTextEdit's own
        // setAlignment reaches only the current paragraph.
        if (has(style, ControlStyle::AlignCentre) || has(style, ControlStyle::AlignRight)) {
            QTextOption option = edit->document()->defaultTextOption();
            option.setAlignment(alignmentOf(style));
            edit->document()->setDefaultTextOption(option);
        }
        QObject::connect(edit, &QTextEdit::textChanged, [&window, id] { postCommand(window, id, Notification::Change); });
        return edit;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Otherwise Enter in the field would append the typed text to the list, out of the order
        // that sortedPosition relies on.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setEditText(toQString(text));
        // textEdited reports typing only, so the setEditText calls in setControlText,
        // addComboString and clearComboList post no EditChange.
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited,
                         [&window, id] { postCommand(window, id, Notification::EditChange); });
        // activated is sent when the user picks an entry, even the one already current, and not
        // when the program changes the list.
        QObject::connect(combo, &QComboBox::activated,
                         [&window, id] { postCommand(window, id, Notification::SelectionChange); });
        return combo;
    }
    case ControlKind::ScrollBar:
        return new SpinBar(window, id, parent);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(toQString(text), parent);
        // Groups follow the creation order, not the parent widget.
        radio->setAutoExclusive(false);
        // The first radio button opens a group even without GroupStart. Four buttons in a row,
        // with GroupStart on the first and third, make two groups of two.
        if (has(style, ControlStyle::GroupStart) || !window.openRadioGroup) {
            window.openRadioGroup = new QButtonGroup(parent);
            window.openRadioGroup->setExclusive(true);
        }
        window.openRadioGroup->addButton(radio);
        // Kept with the control because openRadioGroup moves on to later groups, while setCheck
        // still needs the one this button belongs to.
        control.radioGroup = window.openRadioGroup;
        QObject::connect(radio, &QRadioButton::clicked, [&window, id] { postCommand(window, id, Notification::Clicked); });
        return radio;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(toQString(text), parent);
        QObject::connect(box, &QCheckBox::clicked, [&window, id] { postCommand(window, id, Notification::Clicked); });
        return box;
    }
    }
    return nullptr;
}

void placeControl(const Control& control, Rect rect)
{
    QWidget* widget = control.widget;
    if (control.kind == ControlKind::ComboBox) {
        // The given height includes the dropped-down list.
        auto* combo = static_cast<QComboBox*>(widget);
        // With a rectangle 120 high, a field of 24 and rows of 16, the remaining 96 show 6
        // entries. A rectangle lower than the field cuts the field down, leaves 0 for the list and
        // still shows one row.
        const int fieldHeight = std::min(rect.height, combo->sizeHint().height());
        widget->setGeometry(rect.x, rect.y, rect.width, fieldHeight);
        const int rowHeight = std::max(1, combo->fontMetrics().height() + 2);
        combo->setMaxVisibleItems(std::max(1, (rect.height - fieldHeight) / rowHeight));
        return;
    }
    widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

// The id must be new in this window. Enabling and showing come last, when the widget already has
// its place.
void createControl(Window* window, ControlKind kind, int id, std::string_view text, Rect rect, ControlStyle style)
{
    Window& target = checked(window);
    assert(!findControl(window, id) && "control ids are unique within a window");
    // A label, frame or group box between two radio buttons leaves them in one group; a check box
    // between them makes the next radio button open a new one.
    if (kind != ControlKind::RadioButton) {
        // Any other control ends a group of radio buttons, as a new group would.
        if (kind != ControlKind::StaticText && kind != ControlKind::BlackFrame && kind != ControlKind::WhiteFrame &&
            kind != ControlKind::BlackRectangle &&
            kind != ControlKind::GroupBox) {
            target.openRadioGroup = nullptr;
        }
    }
    // The entry is filled in before makeWidget runs, since that reads the id, kind and style from
    // it and sets its radioGroup.
    Control& control = target.controls[id];
    control.id = id;
    control.kind = kind;
    control.style = style;
    control.widget = makeWidget(target, control, text);
    switch (kind) {
    case ControlKind::StaticText:
    case ControlKind::WhiteFrame:
    case ControlKind::BlackFrame:
    case ControlKind::BlackRectangle:
    case ControlKind::GroupBox:
        // These let the mouse through to the client area, as the old desktop's static
        // controls did.
        control.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    default:
        new ControlMouseReporter(target, id, control.widget);
        break;
    }
    placeControl(control, rect);
    control.widget->setEnabled(!has(style, ControlStyle::Disabled));
    // A child added to a parent that is already on screen stays hidden in Qt until it is shown
    // explicitly, so the call matters for visible controls too.
    control.widget->setVisible(!has(style, ControlStyle::Hidden));
}

// An unknown id is ignored, so a second call does no harm. Commands the control has already posted
// stay in the queue and can still arrive after it is gone.
void destroyControl(Window* window, int id)
{
    Window& target = checked(window);
    auto found = target.controls.find(id);
    if (found == target.controls.end()) {
        return;
    }
    // The pointer is copied out because erasing destroys the Control. With the entry gone first,
    // nothing that runs during the deletion can find the half-destroyed widget by its id.
    QWidget* widget = found->second.widget;
    target.controls.erase(found);
    delete widget;
}

void moveControl(Window* window, int id, Rect rect)
{
    controlOf(window, id).widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

bool hasControl(const Window* window, int id)
{
    return findControl(window, id) != nullptr;
}

// A new text for an Edit or MultiLineEdit passes through textChanged and so can queue a Change
// just as typing does; the other kinds post nothing from here.
void setControlText(Window* window, int id, std::string_view text)
{
    Control& control = controlOf(window, id);
    switch (control.kind) {
    case ControlKind::Edit:
        static_cast<QLineEdit*>(control.widget)->setText(toQString(text));
        break;
    case ControlKind::MultiLineEdit:
        static_cast<QTextEdit*>(control.widget)->setPlainText(fromLines(text));
        break;
    case ControlKind::ComboBox:
        static_cast<QComboBox*>(control.widget)->setEditText(toQString(text));
        break;
    case ControlKind::StaticText:
        static_cast<QLabel*>(control.widget)->setText(toQString(text));
        break;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(control.widget)->setTitle(toQString(text));
        break;
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        static_cast<QAbstractButton*>(control.widget)->setText(toQString(text));
        control.widget->update();
        break;
    // These kinds display no text, so it is stored as the widget's window title, where controlText
    // finds it again.
    case ControlKind::WhiteFrame:
    case ControlKind::BlackFrame:
    case ControlKind::BlackRectangle:
    case ControlKind::ScrollBar:
        control.widget->setWindowTitle(toQString(text));
        break;
    }
}

// Reads each kind from the place setControlText writes to. Multi-line text comes back with CR LF,
// so every line break counts as two characters.
std::string controlText(const Window* window, int id)
{
    const Control& control = controlOf(window, id);
    switch (control.kind) {
    case ControlKind::Edit:
        return toStdString(static_cast<QLineEdit*>(control.widget)->text());
    case ControlKind::MultiLineEdit:
        return toLines(static_cast<QTextEdit*>(control.widget)->toPlainText());
    case ControlKind::ComboBox:
        return toStdString(static_cast<QComboBox*>(control.widget)->currentText());
    case ControlKind::StaticText:
        return toStdString(static_cast<QLabel*>(control.widget)->text());
    case ControlKind::GroupBox:
        return toStdString(static_cast<QGroupBox*>(control.widget)->title());
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return toStdString(static_cast<QAbstractButton*>(control.widget)->text());
    case ControlKind::WhiteFrame:
    case ControlKind::BlackFrame:
    case ControlKind::BlackRectangle:
    case ControlKind::ScrollBar:
        return toStdString(control.widget->windowTitle());
    }
    return {};
}

// Posts no Command, because setChecked does not send clicked. Checking a radio button unchecks the
// others of its group through the exclusive QButtonGroup.
void setCheck(Window* window, int id, Check check)
{
    Control& control = controlOf(window, id);
    auto* button = qobject_cast<QAbstractButton*>(control.widget);
    assert(button && (control.kind == ControlKind::RadioButton || control.kind == ControlKind::CheckBox));
    if (control.radioGroup && check == Check::Unchecked) {
        // An exclusive group keeps one button checked; clearing takes it out of that rule.
        control.radioGroup->setExclusive(false);
        button->setChecked(false);
        // Switching the rule on again checks nothing by itself, so the group can stay without a
        // checked button until the next click or setCheck.
        control.radioGroup->setExclusive(true);
        return;
    }
    button->setChecked(check == Check::Checked);
}

// A control that is no button gives false through the null cast, and so does a push button, which
// is not checkable.
bool isChecked(const Window* window, int id)
{
    const Control& control = controlOf(window, id);
    auto* button = qobject_cast<QAbstractButton*>(control.widget);
    return button && button->isChecked();
}

void showControl(Window* window, int id, Visibility visibility)
{
    controlOf(window, id).widget->setVisible(visibility == Visibility::Shown);
}

// Asks for the control's own hidden flag: a shown control counts as visible even while its window
// is not on screen, where Qt's isVisible would say no.
bool isControlVisible(const Window* window, int id)
{
    return !controlOf(window, id).widget->isHidden();
}

void enableControl(Window* window, int id, Availability availability)
{
    controlOf(window, id).widget->setEnabled(availability == Availability::Enabled);
}

// Unlike isControlVisible, this takes the parents into account: while the window is disabled, a
// control switched on by enableControl still gives false.
bool isControlEnabled(const Window* window, int id)
{
    return controlOf(window, id).widget->isEnabled();
}

void setFocus(Window* window, int id)
{
    controlOf(window, id).widget->setFocus(Qt::OtherFocusReason);
}

void focusWindow(Window* window)
{
    Window& target = checked(window);
    // The policy outlasts this call, so clicks and Tab can also bring the focus to the client area
    // from now on.
    target.surface->setFocusPolicy(Qt::StrongFocus);
    target.surface->setFocus(Qt::OtherFocusReason);
}

// Qt remembers the focus widget of an inactive top-level window, so this can be true while another
// program is in front. Focus on one of the window's controls gives false.
bool windowHasFocus(const Window* window)
{
    const Window& target = checked(window);
    return static_cast<const QWidget*>(target.surface)->window()->focusWidget() == target.surface;
}

void focusFirstControl(Window* window)
{
    Window& target = checked(window);
    // The focus chain of the client area is the creation order of its controls.
    QWidget* candidate = target.surface->nextInFocusChain();
    // The chain is a ring, so coming back to the client area means every widget was tried; the
    // focus then stays where it was.
    while (candidate && candidate != target.surface) {
        // The ring runs through the whole top-level window, so widgets outside this client area
        // have to be passed over, as do those Tab cannot reach.
        if (target.surface->isAncestorOf(candidate) && candidate->isEnabled() && !candidate->isHidden() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
        candidate = candidate->nextInFocusChain();
    }
}

// Returns 0 when no control has the focus, so a control with id 0 could not be told from none.
int focusedControl(const Window* window)
{
    const Window& target = checked(window);
    // The focus of the whole frame: a child window's own focusWidget only remembers which
    // of its controls had the focus last.
    const QWidget* focus = target.frame->window()->focusWidget();
    for (const auto& [id, control] : target.controls) {
        // Focus on a widget inside a control counts as the control's own.
        if (control.widget == focus || (focus && control.widget->isAncestorOf(focus))) {
            return id;
        }
    }
    return 0;
}

// Only schedules the painting; several calls before the event loop paints are merged into one.
void invalidateControl(Window* window, int id)
{
    controlOf(window, id).widget->update();
}

// The function is stored, not called here, so whatever it refers to must last until the control
// goes or another function replaces it.
void setOwnerDraw(Window* window, int id, DrawFunction draw)
{
    Control& control = controlOf(window, id);
    control.draw = std::move(draw);
    control.widget->update();
}

void addComboString(Window* window, int id, std::string_view text)
{
    Control& control = controlOf(window, id);
    assert(control.kind == ControlKind::ComboBox);
    auto* combo = static_cast<QComboBox*>(control.widget);
    const QString entry = toQString(text);
    // Inserting into the list must not replace what the edit part shows.
    const QString shown = combo->currentText();
    // The first entry put into an empty list becomes current and overwrites the field: with re
    // typed, adding red would show red until the next line restores re. Duplicates are kept.
    combo->insertItem(sortedPosition(combo, entry), entry);
    combo->setEditText(shown);
}

void clearComboList(Window* window, int id)
{
    Control& control = controlOf(window, id);
    assert(control.kind == ControlKind::ComboBox);
    auto* combo = static_cast<QComboBox*>(control.widget);
    const QString shown = combo->currentText();
    // clear empties the edit part along with the list, hence the text saved before it.
    combo->clear();
    combo->setEditText(shown);
}

// Gives the entries in list order; a text that stands only in the edit part is not among them.
std::vector<std::string> comboStrings(const Window* window, int id)
{
    const Control& control = controlOf(window, id);
    assert(control.kind == ControlKind::ComboBox);
    const auto* combo = static_cast<const QComboBox*>(control.widget);
    std::vector<std::string> strings;
    for (int index = 0; index < combo->count(); ++index) {
        strings.push_back(toStdString(combo->itemText(index)));
    }
    return strings;
}

} // namespace kuvix::win
