#pragma once
#include "platform/win/geometry.h"

namespace kuvix::win {

class Application;

enum class CursorShape { Arrow, Hourglass, Cross, UpArrow, SizeAll, SizeHorizontal, SizeVertical };

// The mouse cursor of the whole program (SetCursor).
void setCursor(Application& app, CursorShape shape);
CursorShape currentCursor(const Application& app);

// The cursor position in screen pixels (GetCursorPos).
Point getCursorPos(const Application& app);
// Moves the cursor, kept inside the screen (SetCursorPos). Desktops that do not let a
// program move the pointer leave it where it is.
void setCursorPos(Application& app, int x, int y);

enum class MouseButton { Left, Right, Middle };
// Whether the button is down at the moment of the call (GetAsyncKeyState).
bool buttonDown(const Application& app, MouseButton button);

} // namespace kuvix::win
