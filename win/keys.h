#pragma once
#include "win/message.h"

namespace kuvix::win {

// Virtual key codes carried by key messages, in the numbering of the old desktop: letters
// and digits are their upper-case character codes.
namespace key {
inline constexpr int cancel = 0x03; // Ctrl+Break: Ctrl with the Pause/Break key
inline constexpr int back = 0x08;
inline constexpr int tab = 0x09;
inline constexpr int enter = 0x0D;
inline constexpr int shift = 0x10;
inline constexpr int control = 0x11;
inline constexpr int alt = 0x12;
inline constexpr int pause = 0x13;
inline constexpr int capsLock = 0x14;
inline constexpr int escape = 0x1B;
inline constexpr int space = 0x20;
inline constexpr int pageUp = 0x21;
inline constexpr int pageDown = 0x22;
inline constexpr int end = 0x23;
inline constexpr int home = 0x24;
inline constexpr int left = 0x25;
inline constexpr int up = 0x26;
inline constexpr int right = 0x27;
inline constexpr int down = 0x28;
inline constexpr int insert = 0x2D;
inline constexpr int del = 0x2E;
inline constexpr int f1 = 0x70; // f1 + n - 1 is Fn, up to F12
inline constexpr int f4 = 0x73;
inline constexpr int f10 = 0x79;
inline constexpr int unknown = 0xFF;
} // namespace key

// Escape pressed in a window: Cancel in a dialog, the way out of a full-screen window.
inline bool isEscape(const Message& message)
{
    return message.kind == MessageKind::KeyDown && message.key == key::escape;
}

} // namespace kuvix::win
