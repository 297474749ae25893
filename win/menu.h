#pragma once
#include "win/control.h"
#include "win/window.h"

#include <span>
#include <string>
#include <string_view>

namespace kuvix::win {

// Builds the window's menu bar from a table whose positions are the command ids: the first
// string is a menu title; an empty string ends a menu and the string after it is the next
// title; "-" is a separator; a string that begins with "-" and has more text is a greyed
// heading showing the rest. Choosing an item posts a Command with Notification::Menu and
// the item's position as id.
void setMenuFromTable(Window* window, std::span<const std::string_view> table);

// Gives an item the state its table string describes: separator, greyed heading or an
// enabled item with that text.
void setMenuItem(Window* window, int id, std::string_view tableString);
void enableMenuItem(Window* window, int id, Availability availability);
void checkMenuItem(Window* window, int id, Check check);
void setMenuItemText(Window* window, int id, std::string_view text);

struct MenuItemState {
    bool exists = false;
    std::string text;   // as shown, "&" included
    bool enabled = false;
    bool checked = false;
    bool separator = false;
};
MenuItemState menuItemState(const Window* window, int id);

} // namespace kuvix::win
