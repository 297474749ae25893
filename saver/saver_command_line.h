#pragma once
// What kuvsaver is asked to do by its command line (the arguments after the program's
// own name, joined by blanks):
//   "/c" anywhere, in any case ("/C", "/c:1234"), or an argument "-c": the configuration;
//   "--root", "-root", "--window-id N", "-window-id N" (N decimal or 0x hex): the show
//     drawn into xscreensaver's window; these win over a configuration request;
//   anything else ("/s", "-s", nothing at all): the show in a window of its own.
#include "platform/win/foreign_window.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::saver {

enum class SaverAction {
    Configure,
    Show,             // in a window of its own, maximised and on top
    ShowInForeignWindow, // in the window xscreensaver gives (or the root window)
    Invalid,          // a window id that is no number: error holds the message
};

struct SaverCommand {
    SaverAction action = SaverAction::Show;
    std::optional<win::NativeWindowId> windowId; // given by --window-id
    std::string error;
};

SaverCommand parseSaverCommand(const std::vector<std::string>& arguments);

// The arguments after the program's own name: an installed "/usr/local/cbin/kuvsaver"
// must not read as "/C".
std::vector<std::string> commandArguments(int argc, const char* const* argv);

// A window id as xscreensaver writes it: decimal, or hexadecimal after "0x".
std::optional<win::NativeWindowId> parseWindowId(std::string_view text);

// The window of the show in xscreensaver's mode: the id of the command line, else the one
// in $XSCREENSAVER_WINDOW (given to every hack by xscreensaver 6), else the root window.
std::optional<win::NativeWindowId> foreignWindowFor(const SaverCommand& command, const char* environmentWindow,
                                                    std::optional<win::NativeWindowId> rootWindow);

} // namespace kuvix::saver
