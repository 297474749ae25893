#pragma once
#include "shell/bilingual.h"

#include <span>

namespace kuvix::viewer {

// What a control of the panel or of one of its dialogs is, in the terms of the window layer.
enum class ControlKind {
    OwnerDrawnButton,
    PushButton,
    Text,         // a static text, left-aligned
    LineText,     // a static text, left-aligned on one line: what does not fit is cut
    CentredText,
    RightText,
    WhiteFrame,
    BlackFrame,
    GroupBox,
    Edit,         // single line, right-aligned, with a border
    MultiLineEdit,// several lines, centred, with a border and a vertical scroll bar
    Spin,         // a small vertical scroll bar beside an edit field
    ComboBox,     // drop-down, editable, sorted, with a vertical scroll bar
    Radio,
    RadioGroupStart, // a radio button that starts a new group
};

enum class Enabled { Yes, No };

// One control: its id, kind, texts and place in the client area of its window. Tables of
// these are listed in creation order, which is also the keyboard's tab order.
struct ControlSpec {
    int id;
    ControlKind kind;
    Bilingual text;
    int x, y, width, height;
    Enabled enabled = Enabled::Yes;
};

// The control panel: its window and the controls around the pages.
inline constexpr int panelWidth = 594;
inline constexpr int panelHeight = 430;
inline constexpr const char* panelTitle = "Kuvix! 2.0";

namespace control {
inline constexpr int card = 5;
inline constexpr int viewTab = 10;
inline constexpr int markTab = 11;
inline constexpr int optionsTab = 12;
inline constexpr int statusFrame = 150;
inline constexpr int currentFile = 151;
inline constexpr int objects = 152;
inline constexpr int points = 153;
inline constexpr int lines = 154;
inline constexpr int planes = 162;
inline constexpr int view = 100;
inline constexpr int load = 101;
inline constexpr int save = 102;
inline constexpr int help = 103;
inline constexpr int quit = 2;
inline constexpr int info = 105;
inline constexpr int textEditor = 148;
inline constexpr int editor = 163;
// The files loaded last, in a pop-up menu: beside the tabs, where the panel had room.
inline constexpr int recent = 170;
} // namespace control

std::span<const ControlSpec> panelFrameControls();

// The controls of the three pages, in creation order: "View" (ids 200 to 250), "Mark"
// (300 to 350) and "Options" (400 to 450).
std::span<const ControlSpec> pageControls();

// The page a control id belongs to (10, 11 or 12), or 0 for an id on no page.
int pageOfControl(int id);

} // namespace kuvix::viewer
