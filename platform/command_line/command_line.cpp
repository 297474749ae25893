/*
 * Turns a program's arguments into a ParsedLine in one pass from left to right. parseLine stops at
 * the first help, version or mistake, and what was collected until then stays in the line. Callers
 * look at outcome first, then ask has() and value() or read the operands; refuseOperand lets them
 * reject an operand afterwards.
 */
#include "platform/command_line/command_line.h"

#include <algorithm>

namespace kuvix::command_line {

bool ParsedLine::has(std::string_view name) const
{
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> ParsedLine::value(std::string_view name) const
{
    // The first one wins when an option was given twice. An option without a value gives an empty
    // string, not nullopt.
    for (const auto& option : options)
        if (option.first == name)
            return option.second;
    return std::nullopt;
}

void refuseOperand(ParsedLine& line, std::string operand)
{
    if (line.outcome != Outcome::Run)
        return;
    line.outcome = Outcome::Wrong;
    line.wrongArgument = std::move(operand);
    line.operandTooMany = true;
}

std::vector<std::string> argumentsOf(int argc, const char* const* argv)
{
    // argc can be 0, and argv + 1 would then lie past the end argv + argc.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

ParsedLine parseLine(std::span<const std::string> arguments, std::span<const OptionSpec> options,
                     std::size_t maxOperands)
{
    ParsedLine line;
    const auto wrong = [&line](std::string argument) {
        line.outcome = Outcome::Wrong;
        line.wrongArgument = std::move(argument);
        return line;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is a name like any other (standard input is no file the suite reads).
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (line.operands.size() == maxOperands) {
                line.operandTooMany = true;
                return wrong(argument);
            }
            line.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version win over everything after them, as a person typing them expects.
        if (argument == "--help" || argument == "-h") {
            line.outcome = Outcome::Help;
            return line;
        }
        if (argument == "--version") {
            line.outcome = Outcome::Version;
            return line;
        }
        // The whole argument must match, so "--name=value" is unknown even where "--name" takes a
        // value.
        const auto spec = std::find_if(options.begin(), options.end(),
                                       [&](const OptionSpec& option) { return option.name == argument; });
        if (spec == options.end())
            return wrong(argument);
        std::string value;
        if (spec->takesValue) {
            // The message names the option whose value is missing. A value is taken as it stands,
            // even when it starts with a dash.
            if (i + 1 == arguments.size())
                return wrong(argument);
            value = arguments[++i];
        }
        line.options.emplace_back(argument, std::move(value));
    }
    return line;
}

} // namespace kuvix::command_line
