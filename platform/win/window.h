#pragma once
#include <vector>
#include "platform/gdi/colour.h"
#include "platform/win/geometry.h"
#include "platform/win/message.h"

#include <functional>
#include <string>
#include <string_view>

namespace kuvix::gdi {
class RasterCanvas;
}

namespace kuvix::win {

class Application;
struct Window;

enum class WindowKind {
    TopLevel,
    Child,    // a borderless area inside its parent's client area (a tool bar)
    Document, // a captioned document window inside its parent's client area, which becomes a document frame
};

// The parts of a window's frame. Caption implies a thin border; without SizingBorder the
// size is fixed.
enum class WindowStyle : unsigned {
    None = 0,
    Caption = 1u << 0,
    SystemMenu = 1u << 1,   // the system menu with Close (the close box)
    SizingBorder = 1u << 2,
    // The thick frame of dialogs, not sizing. With a system menu the window also answers
    // the keyboard as a dialog: Escape is its close request (Cancel), and Return presses the
    // focused push button, or else its default push button (ControlStyle::DefaultButton).
    DialogFrame = 1u << 3,
    Border = 1u << 4,       // a thin line around a window without caption
    MinimiseBox = 1u << 5,
    MaximiseBox = 1u << 6,
    Topmost = 1u << 7,      // kept above all other windows
    VerticalScroll = 1u << 8,
    HorizontalScroll = 1u << 9,
};

constexpr WindowStyle operator|(WindowStyle a, WindowStyle b) { return WindowStyle(unsigned(a) | unsigned(b)); }
constexpr bool has(WindowStyle set, WindowStyle flag) { return (unsigned(set) & unsigned(flag)) != 0; }

enum class ShowState { Hidden, Normal, Maximised, Minimised, FullScreen };

enum class WindowFont {
    System, // the platform's default font
    Dialog, // Arial with a character height of 13 pixels
};

enum class Availability { Enabled, Disabled };

struct WindowSpec {
    WindowKind kind = WindowKind::TopLevel;
    Window* parent = nullptr;    // required for Child and Document
    // TopLevel: the window it belongs to, which it always stands in front of (a dialog over
    // the window it was opened from); clicking the owner does not bury it.
    Window* owner = nullptr;
    std::string caption;
    Rect rect{};                 // outer rectangle, frame and caption included, as the old desktop measured it
    WindowStyle style = WindowStyle::Caption | WindowStyle::SystemMenu;
    ShowState show = ShowState::Normal;
    gdi::Colour background = gdi::white;
    WindowFont font = WindowFont::System;
};

// The outcome of a window procedure: Handled swallows the message, PassOn hands it on to
// the loop that took it.
enum class Disposition { Handled, PassOn };
using WindowProcedure = std::function<Disposition(Message&)>;

Window* createWindow(Application& app, const WindowSpec& spec);
// Destroys the window, its controls and its child windows; their pending messages are dropped.
void destroyWindow(Window* window);

Application& applicationOf(const Window* window);
WindowKind windowKind(const Window* window);
Window* parentWindow(const Window* window);
// The owner a top-level window stands in front of, as the desktop knows it; null for none.
Window* ownerWindow(const Window* window);

void showWindow(Window* window, ShowState state);
ShowState showState(const Window* window);
bool isWindowVisible(const Window* window);

void setWindowText(Window* window, std::string_view caption);
std::string windowText(const Window* window);

// A disabled window takes no input: no clicks, keys or close requests reach it.
void enableWindow(Window* window, Availability availability);
bool isWindowEnabled(const Window* window);

Size clientSize(const Window* window);
// The client area in the screen's own pixels: the client size times the screen's scale
// (1, 1.5, 2 ...), rounded up. A frame drawn at this size and handed to bitBlt is shown
// pixel for pixel.
Size deviceClientSize(const Window* window);
double devicePixelRatio(const Window* window);
Rect windowRect(const Window* window);           // outer rectangle, as in WindowSpec
void moveWindow(Window* window, Rect rect);       // outer rectangle
void bringWindowToTop(Window* window);
void setTopmost(Window* window, bool topmost);
bool isTopmost(const Window* window);

// Installs a procedure that sees every message for the window before the loop that takes
// it, and the DrawItem requests of its owner-drawn controls. Returns the previous one; an
// empty procedure restores the default handling.
WindowProcedure setWindowProcedure(Window* window, WindowProcedure procedure);

// The window's retained surface of its client size. What is drawn on it is shown at the
// next peekMessage after the call, and at every getMessage once the window has been drawn
// on (a waiting loop may keep the canvas). bitBlt and updateWindow show it at once.
gdi::RasterCanvas& windowCanvas(Window* window);
// Copies a whole off-screen canvas to (x, y) of the client area and shows it within the call.
// A canvas of the device client size at (0, 0) is shown at device pixels, covering the
// client area; drawing on the window's canvas afterwards shows that canvas again.
void bitBlt(Window* window, int x, int y, const gdi::RasterCanvas& source);
// Shows what was drawn on the window's surface now.
void updateWindow(Window* window);
// Asks for a Paint message (InvalidateRect).
void invalidateWindow(Window* window);

// The window's own scroll bars (WindowStyle::VerticalScroll / HorizontalScroll). The program
// moves the thumb itself: a scroll message only reports what the user did.
enum class ScrollBar { Horizontal, Vertical };
void setScrollRange(Window* window, ScrollBar bar, int minimum, int maximum);
void setScrollPos(Window* window, ScrollBar bar, int position);
int scrollPos(const Window* window, ScrollBar bar);
int scrollRangeMaximum(const Window* window, ScrollBar bar);

// Whether files dragged from the desktop may be dropped on the window (DragAcceptFiles); a
// drop posts DropFiles with their local paths. Anything that is no local file is refused.
void acceptFiles(Window* window, bool accept);
// Drops the files on the window as the desktop's drag and drop does (for tests and demos).
void dropFiles(Window* window, const std::vector<std::string>& paths);

Point screenToClient(const Window* window, Point screen);
Point clientToScreen(const Window* window, Point client);

} // namespace kuvix::win
