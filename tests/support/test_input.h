#pragma once
#include "platform/gdi/colour.h"
#include "win/cursor.h"
#include "win/geometry.h"
#include "win/message.h"

#include <functional>
#include <string_view>

namespace kuvix::win {

class Application;
struct Window;

// Input as a test gives it. With scripted input the cursor position and the button state
// are the test's, and getMessage fails with ScriptError instead of waiting for a person
// when neither a message nor a scripted step is left.
void useScriptedInput(Application& app);
// The scripted desktop does not let the program move the pointer, as on Wayland.
void fixPointer(Application& app);

enum class ButtonState { Up, Down };
void setButtonState(Application& app, MouseButton button, ButtonState state);

// A step of the person in front of the program, run when the program next finds the
// message queue empty (one step per empty turn), so that nested loops can be driven.
void whenIdle(Application& app, std::function<void()> step);
bool idleStepsPending(const Application& app);

// Clicks a control as the mouse would: nothing happens when it or its window is disabled.
void clickControl(Window* window, int id);
// Types the text key by key into an edit field or a combo box's edit part.
void typeText(Window* window, int id, std::string_view text);
// Chooses an entry of a combo box's list by its position.
void chooseComboEntry(Window* window, int id, int index);
// Presses an arrow of a scroll-bar control (ScrollCode::LineUp or LineDown) and lets go.
void clickScrollArrow(Window* window, int id, ScrollCode code);
// Chooses a menu item as the mouse would.
void chooseMenuItem(Window* window, int id);
// The Close of the system menu: a disabled window ignores it.
void requestClose(Window* window);
// A mouse event in client pixels (kind is a button or MouseMove message kind), delivered
// through the window's widget; it moves the scripted cursor there as well.
void sendMouse(Window* window, MessageKind kind, Point client);
// A key press and release (virtual key code, with Alt for a system key).
enum class Alt { Up, Down };
void sendKey(Window* window, int virtualKey, Alt alt = Alt::Up);

// What the screen shows at a client pixel of the window, read back from the display (not
// from the canvas), and the address of the pixels the window's widget paints from.
gdi::Colour shownPixel(Window* window, Point client);
const void* shownPixels(const Window* window);

} // namespace kuvix::win
