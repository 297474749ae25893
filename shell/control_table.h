#pragma once
// Windows and dialogs are laid out as tables of their controls: every control's id, kind,
// texts in both languages and place, listed in creation order, which is also the keyboard's
// tab order.
#include "core/settings/language.h"

#include <span>

namespace kuvix::win {
struct Window;
}

namespace kuvix {

// What a control is, in the terms of the window layer, with its alignment and style.
enum class ControlKind {
    OwnerDrawnButton,
    PushButton,
    DefaultButton, // the push button Return presses in a dialog
    Text,          // a static text, left-aligned
    LineText,      // a static text, left-aligned on one line: what does not fit is cut
    CentredText,
    RightText,
    WhiteFrame,
    BlackFrame,
    GroupBox,
    Edit,          // single line, right-aligned, with a border
    LeftEdit,      // single line, left-aligned, with a border
    MultiLineEdit, // several lines, centred, with a border and a vertical scroll bar
    ReadOnlyText,  // several lines to read, left-aligned, with a border and a vertical scroll bar
    Spin,          // a small vertical scroll bar beside an edit field
    ComboBox,      // drop-down, editable, sorted, with a vertical scroll bar
    Radio,
    RadioGroupStart, // a radio button that starts a new group
};

enum class Enabled { Yes, No };

struct ControlSpec {
    int id;
    ControlKind kind;
    Bilingual text;
    int x, y, width, height;
    Enabled enabled = Enabled::Yes;
};

// Creates the controls of a table in its order, with their texts in the language.
void createControls(win::Window* window, std::span<const ControlSpec> controls, Language language);

} // namespace kuvix
