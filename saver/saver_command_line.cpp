/*
 * Turns the arguments of kuvsaver into a SaverCommand and finds the window to draw into.
 * parseSaverCommand walks the arguments from left to right, returns at once on an answer or an
 * error, and otherwise gathers flags from which the action is chosen at the end. parseWindowId
 * reads ids for both the option and the environment variable, so the two accept the same forms.
 */
#include "saver/saver_command_line.h"

#include <cctype>
#include <charconv>
#include <filesystem>

namespace kuvix::saver {

std::optional<win::NativeWindowId> parseWindowId(std::string_view text)
{
    int base = 10;
    // std::from_chars does not accept the prefix itself, so it is removed and the base switched:
    // "0x1f" gives 31.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    win::NativeWindowId id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    // The whole text must be used up: "12ab", a bare "0x" and a number too large for the id are
    // all refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

std::vector<std::string> commandArguments(int argc, const char* const* argv)
{
    // With argc 0 or 1 there is nothing to copy, and argv + 1 is not formed.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

SaverCommand parseSaverCommand(const std::vector<std::string>& arguments)
{
    SaverCommand command;
    bool foreign = false;
    bool configure = false;
    bool optionsEnded = false;
    const auto upper = [](std::string text) {
        // The cast matters for bytes above 127, as in UTF-8 names; std::toupper is undefined for
        // negative values other than EOF.
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::error_code error;
        // Tested before the options, so an existing file called "-c" is an operand. The error_code
        // form keeps a failing lookup from throwing; it counts as not existing.
        if (optionsEnded || std::filesystem::exists(argument, error)) {
            command.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            command.action = SaverAction::Help;
            return command;
        } else if (argument == "--version") {
            command.action = SaverAction::Version;
            return command;
        } else if (argument == "--root" || argument == "-root") {
            foreign = true;
        } else if (argument == "--window-id" || argument == "-window-id") {
            foreign = true;
            // A missing value becomes an empty text, which parseWindowId refuses, so one message
            // serves both cases.
            const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
            command.windowId = parseWindowId(value);
            if (!command.windowId) {
                command.action = SaverAction::Invalid;
                command.error = "kuvsaver: " + argument + " needs a window id (decimal or 0x hex), not '" + value + "'";
                return command;
            }
            ++i;
        } else if (argument == "--user-folder") {
            command.userFolder = true;
        } else if (argument == "--folder") {
            if (i + 1 == arguments.size()) {
                command.action = SaverAction::Wrong;
                command.error = argument;
                return command;
            }
            // Taken as it stands, even when it begins with a hyphen or names no existing folder.
            command.folder = arguments[++i];
        } else if (argument == "-c" || argument == "-C") {
            configure = true;
        } else if (argument == "-s" || argument == "-S") {
        } else if (argument.size() > 1 && argument[0] == '-') {
            // "-s" was caught by the empty branch above and would otherwise be refused here. A
            // lone "-" is too short for this test and becomes an operand.
            command.action = SaverAction::Wrong;
            command.error = argument;
            return command;
        } else if (upper(argument).starts_with("/C")) {
            configure = true;
        } else if (upper(argument).starts_with("/S")) {
        } else {
            command.operands.push_back(argument);
        }
    }
    // Decided after the loop, so order does not matter: "--root -c" and "-c --root" both show.
    command.action = foreign ? SaverAction::ShowInForeignWindow
                             : configure ? SaverAction::Configure : SaverAction::Show;
    return command;
}

std::optional<win::NativeWindowId> foreignWindowFor(const SaverCommand& command, const char* environmentWindow,
                                                    std::optional<win::NativeWindowId> rootWindow)
{
    if (command.windowId)
        return command.windowId;
    // An empty or unreadable variable is no error; the root window is used instead.
    if (environmentWindow && *environmentWindow)
        if (const auto id = parseWindowId(environmentWindow))
            return id;
    return rootWindow;
}

} // namespace kuvix::saver
