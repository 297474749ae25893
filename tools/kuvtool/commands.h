#pragma once
#include <iosfwd>
#include <span>
#include <string_view>

namespace kuvix::tool {

// A subcommand receives the arguments after its name and returns the exit status: 0 on
// success, 1 when the work failed, 2 for arguments it cannot use (after a one-line usage
// message on err).
using Command = int (*)(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

struct CommandEntry {
    std::string_view name;
    Command run;
    std::string_view usage; // the arguments, as the usage line shows them
};

int renderCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
inline constexpr std::string_view renderUsage =
    "(FILE | --start-object) OUT.bmp|OUT.png|OUT.svg|OUT.wmf [--format bmp|png|svg|wmf] [--size WxH] [--fit] "
    "[--settings PATH] "
    "[--find KEYWORD] [--mouse X,Y] [--german] [--options HEX]";

int infoCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
inline constexpr std::string_view infoUsage = "FILE [--german] [--geometry]";

int convertCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
inline constexpr std::string_view convertUsage = "IN OUT.3dl|OUT.plg|OUT.obj|OUT.stl|OUT.ply";

// The usage line of a command, "usage: kuvtool NAME ARGUMENTS".
void printUsage(std::ostream& err, const CommandEntry& entry);

} // namespace kuvix::tool
