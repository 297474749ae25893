#include "platform/win/text_fit.h"

#include "platform/win/application_state.h"
#include "platform/win/window_state.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <optional>

namespace kuvix::win {

namespace {

struct Need {
    int width;
    int height;
};

// A label wraps at words (unless it is single-line), so a word wider than the label or
// more lines than its height are what is cut.
Need labelNeed(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const int flags = int(label.alignment()) | Qt::TextShowMnemonic | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, label.width(), 1 << 20), flags, label.text());
    return {bounds.width(), bounds.height()};
}

// A push button shows its text inside the contents rectangle of its style, on one line.
Need buttonNeed(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QSize text = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
    return {text.width() + (button.width() - contents.width()), text.height() + (button.height() - contents.height())};
}

// A radio button or check box: its mark and the spacing, then the text on one line in
// the contents rectangle its style gives it.
Need checkNeed(const QAbstractButton& button, QStyle::SubElement contentsElement)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(contentsElement, &option, &button);
    const QSize text = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
    return {text.width() + (button.width() - contents.width()), text.height()};
}

// A group box's title stands in its frame's top line, indented by the style.
Need groupNeed(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    const int textWidth = QFontMetrics(group.font()).horizontalAdvance(group.title());
    // The label rectangle is as wide as the text; where it starts is the style's indent.
    return {label.left() + textWidth, label.height()};
}

std::optional<Need> needOf(const Control& control)
{
    QWidget* widget = control.widget;
    switch (control.kind) {
    case ControlKind::StaticText: return labelNeed(*static_cast<QLabel*>(widget));
    case ControlKind::PushButton: return buttonNeed(*static_cast<QPushButton*>(widget));
    case ControlKind::RadioButton:
        return checkNeed(*static_cast<QAbstractButton*>(widget), QStyle::SE_RadioButtonContents);
    case ControlKind::CheckBox: return checkNeed(*static_cast<QAbstractButton*>(widget), QStyle::SE_CheckBoxContents);
    case ControlKind::GroupBox: return groupNeed(*static_cast<QGroupBox*>(widget));
    default: return std::nullopt;
    }
}

QString textOf(const Control& control)
{
    if (auto* label = qobject_cast<QLabel*>(control.widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control.widget))
        return group->title();
    return {};
}

} // namespace

std::ostream& operator<<(std::ostream& out, const CutText& cut)
{
    return out << cut.window << " #" << cut.id << " \"" << cut.text << "\" needs " << cut.neededWidth << " x "
               << cut.neededHeight << ", has " << cut.width << " x " << cut.height;
}

std::vector<CutText> cutTexts(const Window* window)
{
    const Window& source = checked(window);
    std::vector<CutText> cut;
    for (const auto& [id, control] : source.controls) {
        const QString text = textOf(control);
        if (text.isEmpty())
            continue;
        const std::optional<Need> need = needOf(control);
        if (!need)
            continue;
        const QSize size = control.widget->size();
        if (need->width > size.width() || need->height > size.height()) {
            cut.push_back({windowText(window), id, toStdString(text), need->width, size.width(), need->height,
                           size.height()});
        }
    }
    return cut;
}

std::vector<CutText> cutTextsOfAllWindows(const Application& app)
{
    std::vector<CutText> cut;
    for (const std::unique_ptr<Window>& window : app.state->windows) {
        std::vector<CutText> own = cutTexts(window.get());
        cut.insert(cut.end(), own.begin(), own.end());
    }
    return cut;
}

} // namespace kuvix::win
