#pragma once
#include "win/dde.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {

// The program group server of the desktop, answering as PROGMAN on topic PROGMAN. It turns
// the commands of an execute request into freedesktop menu entries:
//   [CreateGroup(name)]           a menu folder $XDG_DATA_HOME/applications/<group>/ and a
//                                 directory entry $XDG_DATA_HOME/desktop-directories/<group>.directory
//   [ShowGroup(name, state)]      accepted when the group exists; shows nothing
//   [AddItem(command, name, icon, index, x, y, folder, hotkey, minimise)]
//                                 a desktop entry <group>/<name>.desktop in the group made last,
//                                 with the folder as its working folder (Path=)
// Each group also gets a menu of its own, $XDG_CONFIG_HOME/menus/applications-merged/<group>.menu
// (default ~/.config), which shows its entries together as one submenu named after the
// group. Arguments are separated by commas and may be quoted with double quotes. The
// server answers an initiate only when the menu folder can be written.
class ProgramManagerServer final : public DdeServer {
public:
    // Without a folder, the menus go under $XDG_DATA_HOME (default ~/.local/share) as it is
    // at the time of each request.
    explicit ProgramManagerServer(std::optional<std::filesystem::path> dataHome = std::nullopt);

    bool acceptsInitiate(std::string_view application, std::string_view topic) override;
    bool execute(std::string_view commands) override;

    std::filesystem::path dataHome() const;
    // $XDG_CONFIG_HOME, default ~/.config, as it is at the time of the call.
    static std::filesystem::path configHome();

private:
    std::optional<std::filesystem::path> fixedDataHome;
    std::string currentGroup;
};

// One command of an execute string, as the server reads it.
struct ProgramManagerCommand {
    std::string name;
    std::vector<std::string> arguments;
};
// Splits "[A(x,y)][B(z)]" into its commands; none when the text is malformed.
std::optional<std::vector<ProgramManagerCommand>> parseProgramManagerCommands(std::string_view text);

} // namespace kuvix::win
