#pragma once
#include "win/geometry.h"

namespace kuvix::win {

class Application;

enum class CursorShape { Arrow, Hourglass, Cross, UpArrow, SizeAll, SizeHorizontal, SizeVertical };

// The mouse cursor of the whole program (SetCursor).
void setCursor(Application& app, CursorShape shape);
CursorShape currentCursor(const Application& app);

// The cursor position in screen pixels (GetCursorPos).
Point getCursorPos(const Application& app);
enum class PointerMove { Moved, NotAllowed };
// Moves the cursor, kept inside the screen (SetCursorPos). Desktops that do not let a
// program move the pointer (Wayland) leave it where it is, and the call says so.
PointerMove setCursorPos(Application& app, int x, int y);
// Whether this desktop lets a program move the pointer at all.
bool pointerCanBeMoved(const Application& app);

enum class MouseButton { Left, Right, Middle };
// Whether the button is down at the moment of the call (GetAsyncKeyState).
bool buttonDown(const Application& app, MouseButton button);

} // namespace kuvix::win
