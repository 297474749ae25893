#pragma once
#include "win/application.h"
#include "win/cursor.h"
#include "win/message.h"

namespace kuvix::player {

// Whether any mouse button is down now, and whether a message is a press of one: the
// shows end or open their dialog on either.
inline bool anyButtonDown(const win::Application& app)
{
    return win::buttonDown(app, win::MouseButton::Left) || win::buttonDown(app, win::MouseButton::Right) ||
           win::buttonDown(app, win::MouseButton::Middle);
}

inline bool isButtonPress(win::MessageKind kind)
{
    return kind == win::MessageKind::LeftButtonDown || kind == win::MessageKind::RightButtonDown ||
           kind == win::MessageKind::MiddleButtonDown;
}

} // namespace kuvix::player
