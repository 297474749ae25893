/*
 * Writes the answers a program gives on the terminal and picks German or English for them. main
 * asks germanFromEnvironment once and passes the result on to answer() and noDisplayText().
 * answer() turns the outcome of parseLine into text and an exit code, with help and version on one
 * stream and mistakes on the other.
 */
#include "platform/command_line/program_answers.h"

#include <cstdlib>
#include <ostream>

namespace kuvix::command_line {

namespace {

void printUsage(std::ostream& stream, const ProgramTexts& texts, bool german)
{
    stream << (german ? "Aufruf: " : "Usage: ") << texts.name;
    if (!texts.usage.in(german).empty())
        stream << ' ' << texts.usage.in(german);
    stream << '\n';
}

} // namespace

bool germanWanted(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* variable : {lcAll, lcMessages, lang}) {
        if (!variable || !*variable)
            continue;
        const std::string_view value(variable);
        // With LC_ALL=C and LANG=de_DE the answer is false, since LC_ALL is looked at first. The
        // character after "de" is tested so that a name such as "den_DK" does not count; value[2]
        // exists there because the size is at least 3.
        return value.starts_with("de") && (value.size() == 2 || value[2] == '_' || value[2] == '.' || value[2] == '@');
    }
    return false;
}

bool germanFromEnvironment()
{
    return germanWanted(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string_view suiteVersion()
{
    return KUVIX_VERSION;
}

int answer(const ParsedLine& line, const ProgramTexts& texts, bool german, std::ostream& out, std::ostream& err)
{
    switch (line.outcome) {
    case Outcome::Run: return -1;
    case Outcome::Help:
        printUsage(out, texts, german);
        out << texts.description.in(german) << "\n\n"
            << (german ? "Optionen:\n" : "Options:\n") << texts.options.in(german)
            << (german ? "  --help          diese Hilfe\n  --version       die Version\n"
                       : "  --help          this help\n  --version       the version\n");
        return 0;
    case Outcome::Version:
        out << texts.name << " (Kuvix!) " << suiteVersion() << '\n';
        return 0;
    case Outcome::Wrong:
        err << texts.name << ": ";
        // refuseOperand sets operandTooMany too, so a refused operand gets the second wording.
        if (!line.operandTooMany)
            err << (german ? "unbekannte Option oder fehlender Wert: '" : "unknown option or missing value: '");
        else
            err << (german ? "ein Argument zu viel: '" : "one argument too many: '");
        err << line.wrongArgument << "'\n";
        printUsage(err, texts, german);
        err << (german ? "Mehr mit '" : "More with '") << texts.name << " --help'.\n";
        return 2;
    }
    return -1;
}

std::string noDisplayText(std::string_view program, bool german)
{
    // No line break at the end; the caller adds it.
    return std::string(program) +
           (german ? ": kein Bildschirm erreichbar (DISPLAY und WAYLAND_DISPLAY nennen keinen, der sich öffnen lässt)"
                   : ": no display to open (DISPLAY and WAYLAND_DISPLAY name none that can be opened)");
}

} // namespace kuvix::command_line
