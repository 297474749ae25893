#pragma once
#include "platform/win/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuvix::gdi {
class RasterCanvas;
}

namespace kuvix::win {

struct Window;
class DdeServer;

enum class MessageKind {
    None,
    Command,       // a control reported something (id, notification) or a menu item was chosen
    Close,         // close request: the system menu's Close, Alt+F4, or one posted by the program
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    MiddleButtonDown,
    MiddleButtonUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Character,     // the character a key press produced (key holds its code point)
    SystemKeyDown, // a key pressed together with Alt, or F10
    SystemKeyUp,
    Paint,         // the client area was exposed, resized or invalidated and should be drawn
    Size,          // the client size changed (size)
    Move,          // the window moved (position: its new top-left corner)
    Minimise,
    HorizontalScroll, // from a window's own scroll bar (id 0) or a scroll-bar control (id)
    VerticalScroll,
    DrawItem,      // sent to a window procedure while an owner-drawn control paints
    DdeAck,        // a DDE server acknowledged (ddeServer, ddePositive)
    DdeTerminate,  // a DDE server ended the conversation
    DropFiles,     // files were dropped on a window that accepts them (files: their paths)
};

// What a control reported with a Command.
enum class Notification {
    None,
    Clicked,         // push button, owner-drawn button, radio button or check box
    Change,          // edit field text changed, by typing or by setControlText
    EditChange,      // the edit part of a combo box was changed by typing
    SelectionChange, // an entry of a combo box's list was chosen
    Menu,            // a menu item was chosen; id is its number in the menu table
};

enum class ScrollCode {
    None,
    LineUp,        // the upper or left arrow
    LineDown,      // the lower or right arrow
    PageUp,
    PageDown,
    ThumbTrack,    // the thumb is being dragged (scrollPosition)
    ThumbPosition, // the thumb was released (scrollPosition)
    EndScroll,     // the mouse button was released after a scroll action
};

// State of an owner-drawn control while it paints.
struct DrawItem {
    int id = 0;
    // The control's own surface in the screen's pixels: the control's size times `scale`
    // (1 but on a scaled screen). A raster surface, so that a button can copy its bitmap
    // onto it.
    gdi::RasterCanvas* canvas = nullptr;
    // The same surface in the control's own units, of `size`: what is drawn there comes
    // out sharp at any scale. On an unscaled screen it is `canvas` itself.
    gdi::Canvas* surface = nullptr;
    double scale = 1;
    Size size{};
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
};

// One record of the message queue.
struct Message {
    Window* window = nullptr; // the window the message is for; a control's messages go to the window holding it
    MessageKind kind = MessageKind::None;
    int id = 0;               // control or menu item id; 0 for a window's own scroll bars; for mouse
                              // messages the control under the mouse, 0 for the client area
    Notification notification = Notification::None;
    ScrollCode scrollCode = ScrollCode::None;
    int scrollPosition = 0;
    Point position{};         // mouse messages: client pixels; Move: the new window position
    Size size{};              // Size: the new client size
    int key = 0;              // key messages: virtual key code (keys.h); Character: the code point
    DrawItem* drawItem = nullptr;
    DdeServer* ddeServer = nullptr;
    bool ddePositive = false;
    std::vector<std::string> files{}; // DropFiles: the local paths, in the order dropped
};

inline bool isMouseButtonMessage(MessageKind kind)
{
    return kind >= MessageKind::LeftButtonDown && kind <= MessageKind::MiddleButtonUp;
}

inline bool isMouseMessage(MessageKind kind)
{
    return isMouseButtonMessage(kind) || kind == MessageKind::MouseMove;
}

} // namespace kuvix::win
