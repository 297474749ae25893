#pragma once
// The command line of a program: the options it knows (each "--name", some with a value
// in the next argument), and the operands (file or folder names) after them. "--" ends
// the options, so that a file named "-x" can be given; "--help" (also "-h") and
// "--version" are known to every program.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::command_line {

struct OptionSpec {
    std::string_view name; // as typed: "--user-folder"
    bool takesValue = false;
};

enum class Outcome {
    Run,     // start the program with what was given
    Help,    // print the help and end with 0
    Version, // print the version and end with 0
    Wrong,   // an unknown option, a missing value or too many operands: the usage, exit 2
};

struct ParsedLine {
    Outcome outcome = Outcome::Run;
    std::vector<std::pair<std::string, std::string>> options; // name and value (empty without one)
    std::vector<std::string> operands;
    std::string wrongArgument; // what made the line wrong, for the message
    bool operandTooMany = false; // it was an operand beyond the last one taken, not an option

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
};

// Reads the arguments after the program's name. At most maxOperands operands are taken;
// one more makes the line wrong.
ParsedLine parseLine(std::span<const std::string> arguments, std::span<const OptionSpec> options,
                     std::size_t maxOperands);

// An operand the program cannot use makes a line that would run wrong, as one operand too
// many does; a line already answered (help, version, wrong) keeps its answer.
void refuseOperand(ParsedLine& line, std::string operand);

// The arguments after the program's own name.
std::vector<std::string> argumentsOf(int argc, const char* const* argv);

} // namespace kuvix::command_line
