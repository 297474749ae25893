/*
 * Hands the command line to the subcommand named by its first argument and returns that command's
 * exit status. One table serves both the lookup and the general usage line, so a new entry shows
 * up in both. A missing or unknown name prints that line and returns 2.
 */
#include "tools/kuvtool/commands.h"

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

void printUsage(std::ostream& err, const CommandEntry& entry)
{
    err << "usage: kuvtool " << entry.name << ' ' << entry.usage << '\n';
}

} // namespace kuvix::tool

int main(int argc, char** argv)
{
    using namespace kuvix::tool;
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (!arguments.empty()) {
        for (const CommandEntry& entry : commands)
            if (entry.name == arguments.front())
                return entry.run(std::span(arguments).subspan(1), std::cout, std::cerr);
    }
    std::cerr << "usage: kuvtool";
    // The first name follows a blank and the later ones a bar, which gives "kuvtool info | render
    // | convert ARGUMENTS...".
    const char* separator = " ";
    for (const CommandEntry& entry : commands) {
        std::cerr << separator << entry.name;
        separator = " | ";
    }
    std::cerr << " ARGUMENTS...\n";
    return 2;
}
