/*
 * Turns the rows of a control table into the controls of a window. createControls walks the rows
 * in order and asks windowKindOf for the window layer's kind and styleOf for the alignment and
 * state. One kind in the table is thus split in two: RightText becomes a StaticText with
 * AlignRight.
 */
#include "shell/control_table.h"

#include "win/control.h"

namespace kuvix {

namespace {

win::ControlKind windowKindOf(ControlKind kind)
{
    // A kind added to ControlKind needs a case here. There is no default, so a compiler can warn
    // of a missing one; without its case the kind would become a static text.
    switch (kind) {
    case ControlKind::OwnerDrawnButton: return win::ControlKind::OwnerDrawButton;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: return win::ControlKind::PushButton;
    case ControlKind::Text:
    case ControlKind::LineText:
    case ControlKind::CentredText:
    case ControlKind::RightText: return win::ControlKind::StaticText;
    case ControlKind::WhiteFrame: return win::ControlKind::WhiteFrame;
    case ControlKind::BlackFrame: return win::ControlKind::BlackFrame;
    case ControlKind::GroupBox: return win::ControlKind::GroupBox;
    case ControlKind::Edit:
    case ControlKind::LeftEdit: return win::ControlKind::Edit;
    case ControlKind::MultiLineEdit:
    case ControlKind::ReadOnlyText: return win::ControlKind::MultiLineEdit;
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
    case ControlKind::ReadOnlyText: style = win::ControlStyle::ReadOnly; break;
    case ControlKind::DefaultButton: style = win::ControlStyle::DefaultButton; break;
    // Kinds without a case, such as Text, PushButton and LeftEdit, keep the style None and get
    // what the window layer does by itself.
    default: break;
    }
    // Disabled is added to the style chosen above and does not replace it: a disabled RightText
    // has AlignRight and Disabled.
    if (spec.enabled == Enabled::No)
        style = style | win::ControlStyle::Disabled;
    return style;
}

} // namespace

void createControls(win::Window* window, std::span<const ControlSpec> controls, Language language)
{
    for (const ControlSpec& control : controls)
        win::createControl(window, windowKindOf(control.kind), control.id, control.text.in(language),
                           {control.x, control.y, control.width, control.height}, styleOf(control));
}

} // namespace kuvix
