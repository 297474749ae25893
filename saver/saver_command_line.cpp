#include "saver/saver_command_line.h"

#include <cctype>
#include <charconv>

namespace kuvix::saver {

std::optional<win::NativeWindowId> parseWindowId(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    win::NativeWindowId id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

std::vector<std::string> commandArguments(int argc, const char* const* argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

SaverCommand parseSaverCommand(const std::vector<std::string>& arguments)
{
    SaverCommand command;
    bool foreign = false;
    bool configure = false;
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (i > 0)
            line += ' ';
        line += argument;
        if (argument == "--root" || argument == "-root") {
            foreign = true;
        } else if (argument == "--window-id" || argument == "-window-id") {
            foreign = true;
            const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
            command.windowId = parseWindowId(value);
            if (!command.windowId) {
                command.action = SaverAction::Invalid;
                command.error = "kuvsaver: " + argument + " needs a window id (decimal or 0x hex), not '" + value + "'";
                return command;
            }
            line += ' ' + value;
            ++i;
        } else if (argument == "-c" || argument == "-C") {
            configure = true;
        }
    }
    for (char& c : line)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (line.find("/C") != std::string::npos)
        configure = true;
    command.action = foreign ? SaverAction::ShowInForeignWindow
                             : configure ? SaverAction::Configure : SaverAction::Show;
    return command;
}

std::optional<win::NativeWindowId> foreignWindowFor(const SaverCommand& command, const char* environmentWindow,
                                                    std::optional<win::NativeWindowId> rootWindow)
{
    if (command.windowId)
        return command.windowId;
    if (environmentWindow && *environmentWindow)
        if (const auto id = parseWindowId(environmentWindow))
            return id;
    return rootWindow;
}

} // namespace kuvix::saver
