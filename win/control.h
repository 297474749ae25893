#pragma once
#include "win/geometry.h"
#include "win/message.h"
#include "win/window.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {

enum class ControlKind {
    PushButton,
    OwnerDrawButton, // painted by the window procedure (DrawItem) or by setOwnerDraw
    StaticText,      // left-aligned unless ControlStyle::AlignRight or AlignCentre
    WhiteFrame,
    BlackFrame,
    BlackRectangle,  // a filled black rectangle (a bar segment)
    GroupBox,
    Edit,            // single line with a border
    MultiLineEdit,   // several lines, border, vertical scroll bar
    ComboBox,        // editable drop-down with a sorted list; the height includes the list
    ScrollBar,       // vertical, used as a spin button: LineUp and LineDown scroll messages
    RadioButton,     // selects itself when clicked; ControlStyle::GroupStart begins a group
    CheckBox,
};

enum class ControlStyle : unsigned {
    None = 0,
    AlignRight = 1u << 0,
    AlignCentre = 1u << 1,
    GroupStart = 1u << 2,
    ReadOnly = 1u << 3,
    Disabled = 1u << 4,
    Hidden = 1u << 5,
    SingleLine = 1u << 6, // a static text on one line: what does not fit is cut, never wrapped
    DefaultButton = 1u << 7, // the push button Return presses in a dialog (drawn with a heavier frame)
};

constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) { return ControlStyle(unsigned(a) | unsigned(b)); }
constexpr bool has(ControlStyle set, ControlStyle flag) { return (unsigned(set) & unsigned(flag)) != 0; }

enum class Check { Unchecked, Checked };
enum class Visibility { Shown, Hidden };

// Creates a control in the window's client area. "&" in the text marks the mnemonic; the
// keyboard tab order is the order of creation. Ids are unique within a window.
void createControl(Window* window, ControlKind kind, int id, std::string_view text, Rect rect,
                   ControlStyle style = ControlStyle::None);
void destroyControl(Window* window, int id);
// Moves a control to another rectangle of its window's client area (MoveWindow).
void moveControl(Window* window, int id, Rect rect);
bool hasControl(const Window* window, int id);

// Setting the text of an edit field reports Notification::Change, as typing does. Texts of
// multi-line edits use CR LF between lines.
void setControlText(Window* window, int id, std::string_view text);
std::string controlText(const Window* window, int id);

void setCheck(Window* window, int id, Check check);
bool isChecked(const Window* window, int id);

void showControl(Window* window, int id, Visibility visibility);
bool isControlVisible(const Window* window, int id);
void enableControl(Window* window, int id, Availability availability);
bool isControlEnabled(const Window* window, int id);

void setFocus(Window* window, int id);
// Gives the keyboard focus to the client area of the window itself (SetFocus of a window),
// so that keys go to it and not to a control; a child or document window takes it from its
// frame's controls.
void focusWindow(Window* window);
// Whether the client area of the window itself holds the keyboard focus of its frame.
bool windowHasFocus(const Window* window);
// Gives the focus to the first control, in creation order, that accepts it.
void focusFirstControl(Window* window);
// The id of the control with the keyboard focus, or 0.
int focusedControl(const Window* window);

// Repaints a control (an owner-drawn one asks for its DrawItem again).
void invalidateControl(Window* window, int id);

// Paints an owner-drawn control by this function instead of the window procedure.
using DrawFunction = std::function<void(const DrawItem&)>;
void setOwnerDraw(Window* window, int id, DrawFunction draw);

// The list of a combo box: kept sorted alphabetically without regard to case.
void addComboString(Window* window, int id, std::string_view text);
void clearComboList(Window* window, int id);
std::vector<std::string> comboStrings(const Window* window, int id);

} // namespace kuvix::win
