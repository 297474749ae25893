#pragma once
// What kuvsaver is asked to do by its command line (the arguments after the program's
// own name):
//   an argument "/c" in any case, also with more after it ("/C", "/c:1234"), or "-c": the
//     configuration;
//   "--root", "-root", "--window-id N", "-window-id N" (N decimal or 0x hex): the show
//     drawn into xscreensaver's window; these win over a configuration request;
//   "/s", "-s" or nothing of the above: the show in a window of its own;
//   "--user-folder": the show works in the user's folder (shell/user_folder.h);
//   "--folder DIR": the folder of the show instead of the configured one (xscreensaver's
//     settings dialog passes it so, since its options must begin with a hyphen);
//   "--help", "-h", "--version": the answer, and nothing is shown;
//   any other argument beginning with "-": wrong, the usage;
//   anything else, and everything after "--": a folder or the files to show. A name that
//     exists is always a name, so that a folder such as /cdrom is no configuration request.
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
    Help,
    Version,
    Wrong,            // an unknown option: error holds it
};

struct SaverCommand {
    SaverAction action = SaverAction::Show;
    std::optional<win::NativeWindowId> windowId; // given by --window-id
    std::string error;
    bool userFolder = false;
    std::string folder; // given by --folder
    std::vector<std::string> operands; // the folder or files to show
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
