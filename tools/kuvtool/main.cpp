/*
 * Finds the subcommand named by the first argument, runs it with the remaining arguments and makes
 * its return value the exit status. One table drives the lookup, the help and the short usage
 * line, so a new entry appears in all three. Help and version are answered here on standard output
 * with status 0; anything else gets the usage line on standard error and status 2.
 */
#include "tools/kuvtool/commands.h"

#include "platform/command_line/program_answers.h"

#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace kuvix::tool {

namespace {

// Every subcommand, in the order the usage message lists them.
constexpr std::array commands{
    CommandEntry{"info", infoCommand, infoUsage},
    CommandEntry{"render", renderCommand, renderUsage},
    CommandEntry{"convert", convertCommand, convertUsage},
};

} // namespace

// Commands call this right after their own message, which has no line end yet, so both share a
// line: "kuvtool info: name one file; usage: kuvtool info FILE [--german] [--geometry]".
void printUsage(std::ostream& err, const CommandEntry& entry)
{
    err << "usage: kuvtool " << entry.name << ' ' << entry.usage << '\n';
}

} // namespace kuvix::tool

namespace {

// The help: what kuvtool does, and every subcommand's usage line.
void printHelp(std::ostream& out, bool german)
{
    using namespace kuvix::tool;
    out << (german ? "Aufruf: kuvtool BEFEHL ARGUMENTE...\n"
                     "Kommandozeile der Kuvix!-Programme: lädt 3DL-, PLG- und GEM-Dateien nach der Laderegel\n"
                     "von kuvix, gibt eine Zusammenfassung als JSON aus, zeichnet Ansichten als Bild und\n"
                     "wandelt Dateien um. Meldungen einer Ladung kommen englisch, mit --german deutsch.\n\n"
                     "Befehle:\n"
                   : "Usage: kuvtool COMMAND ARGUMENTS...\n"
                     "Command line of the Kuvix! programs: loads 3DL, PLG and GEM files by kuvix's load rule,\n"
                     "prints a summary as JSON, draws views as pictures and converts files. The messages of a\n"
                     "load come in English, with --german in German.\n\n"
                     "Commands:\n");
    for (const CommandEntry& entry : commands)
        out << "  kuvtool " << entry.name << ' ' << entry.usage << '\n';
    out << (german ? "\n  kuvtool --help      diese Hilfe\n  kuvtool --version   die Version\n"
                   : "\n  kuvtool --help      this help\n  kuvtool --version   the version\n");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace kuvix::tool;
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (!arguments.empty()) {
        // The command's own name is cut off before the call; with nothing after it the command
        // gets an empty span and has to report that itself.
        for (const CommandEntry& entry : commands)
            if (entry.name == arguments.front())
                return entry.run(std::span(arguments).subspan(1), std::cout, std::cerr);
        if (arguments.front() == "--help" || arguments.front() == "-h") {
            // The language comes from the environment, since --german is an option of the
            // subcommands and is not looked for here.
            printHelp(std::cout, kuvix::command_line::germanFromEnvironment());
            return 0;
        }
        if (arguments.front() == "--version") {
            std::cout << "kuvtool (Kuvix!) " << kuvix::command_line::suiteVersion() << '\n';
            return 0;
        }
    }
    // Reached with no argument or an unknown first one. The separator changes after the first
    // name, which gives "usage: kuvtool info | render | convert ARGUMENTS...".
    std::cerr << "usage: kuvtool";
    const char* separator = " ";
    for (const CommandEntry& entry : commands) {
        std::cerr << separator << entry.name;
        separator = " | ";
    }
    std::cerr << " ARGUMENTS...\n";
    return 2;
}
