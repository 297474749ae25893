/*
 * Checks how a program's command line and locale become an action, in three table-driven tests.
 * parseLine turns the words into an outcome with operands and option values, germanWanted picks
 * the language from three locale variables, and answer turns an outcome into text on one of two
 * streams and an exit status. The tests do not feed one another: the last one fills its ParsedLine
 * by hand, so a fault in parsing does not show up there.
 */
#include "platform/command_line/command_line.h"
#include "platform/command_line/program_answers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kuvix::command_line {
namespace {

// The flag says whether the option takes the next word as its value. So "--folder /tmp/3d a"
// leaves the one operand a, and "--folder" at the end of the line is wrong for want of a value.
constexpr OptionSpec options[] = {{"--user-folder", false}, {"--folder", true}};

std::string joined(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

TEST(CommandLine, optionsOperandsAndWhatMakesALineWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        Outcome outcome;
        std::vector<std::string> operands;
        std::string wrong;
        bool operandTooMany = false;
    };
    // The first word that settles the outcome wins: "--help --bogus" is Help, but "a b -h" is
    // Wrong because b already exceeds the one operand allowed. A wrong line still keeps the
    // operands read before the offending word. After "--" even "--help" is an operand.
    const Case cases[] = {
        {{}, Outcome::Run, {}, ""},
        {{"HAUS.3DL"}, Outcome::Run, {"HAUS.3DL"}, ""},
        {{"--user-folder", "HAUS.3DL"}, Outcome::Run, {"HAUS.3DL"}, ""},
        {{"--folder", "/tmp/3d", "a"}, Outcome::Run, {"a"}, ""},
        {{"-"}, Outcome::Run, {"-"}, ""},
        {{"--", "--help", "-x"}, Outcome::Wrong, {"--help"}, "-x", true}, // one operand at most
        {{"--", "-x"}, Outcome::Run, {"-x"}, ""},
        {{"a", "b"}, Outcome::Wrong, {"a"}, "b", true},
        {{"--bogus"}, Outcome::Wrong, {}, "--bogus"},
        {{"-user-folder"}, Outcome::Wrong, {}, "-user-folder"},
        {{"--folder"}, Outcome::Wrong, {}, "--folder"},
        {{"--help", "--bogus"}, Outcome::Help, {}, ""},
        {{"a", "b", "-h"}, Outcome::Wrong, {"a"}, "b", true},
        {{"x", "--version"}, Outcome::Version, {"x"}, ""},
    };
    for (const Case& c : cases) {
        const ParsedLine line = parseLine(c.arguments, options, 1);
        EXPECT_EQ(line.outcome, c.outcome) << joined(c.arguments);
        EXPECT_EQ(line.operands, c.operands) << joined(c.arguments);
        EXPECT_EQ(line.wrongArgument, c.wrong) << joined(c.arguments);
        EXPECT_EQ(line.operandTooMany, c.operandTooMany) << joined(c.arguments);
    }
    // The table above does not look at stored options; this line does, and shows that a value does
    // not end the options after it.
    const ParsedLine line = parseLine(std::vector<std::string>{"--folder", "/tmp/3d", "--user-folder"}, options, 1);
    EXPECT_TRUE(line.has("--user-folder"));
    EXPECT_EQ(line.value("--folder"), "/tmp/3d");
    EXPECT_FALSE(line.value("--other"));
}

TEST(CommandLine, theFirstLocaleVariableSetChoosesGerman)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool german;
    };
    // The first variable that is neither null nor empty decides alone, even against German: en_GB
    // in the first column hides de_DE in the last. The language code must be exactly de, so "dev"
    // does not count.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "de_DE.UTF-8", true},
        {nullptr, nullptr, "de", true},
        {nullptr, nullptr, "de_AT@euro", true},
        {nullptr, nullptr, "dev", false},
        {nullptr, nullptr, "C", false},
        {"", "", "de_CH.UTF-8", true},           // empty ones are not set
        {"en_GB.UTF-8", nullptr, "de_DE.UTF-8", false},
        {nullptr, "de_DE", "en_US.UTF-8", true},
        {"C.UTF-8", "de_DE", "de_DE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(germanWanted(c.lcAll, c.lcMessages, c.lang), c.german)
            << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-") << ' ' << (c.lang ? c.lang : "-");
}

TEST(CommandLine, answersGoToTheirStreamWithTheirExitStatus)
{
    const ProgramTexts texts{"kuvix", {"[DATEI]", "[FILE]"}, {"Betrachtet.", "Views."}, {"", ""}};
    struct Case {
        Outcome outcome;
        bool german;
        int status;
        std::string out;
        std::string err;
    };
    // Help and version go to the output stream with status 0, a wrong line to the error stream
    // with 2. For Run the result is -1 and both streams stay empty.
    const Case cases[] = {
        {Outcome::Help, false, 0, "Usage: kuvix [FILE]\nViews.\n\nOptions:\n  --help          this help\n"
                                  "  --version       the version\n", ""},
        {Outcome::Version, true, 0, "kuvix (Kuvix!) 2.0\n", ""},
        {Outcome::Wrong, true, 2, "", "kuvix: unbekannte Option oder fehlender Wert: '-x'\nAufruf: kuvix [DATEI]\n"
                                      "Mehr mit 'kuvix --help'.\n"},
        {Outcome::Run, false, -1, "", ""},
    };
    for (const Case& c : cases) {
        ParsedLine line;
        line.outcome = c.outcome;
        // Set for every outcome, so that the exact comparison also shows that Help, Version and
        // Run do not print it.
        line.wrongArgument = "-x";
        std::ostringstream out, err;
        EXPECT_EQ(answer(line, texts, c.german, out, err), c.status) << int(c.outcome);
        EXPECT_EQ(out.str(), c.out) << int(c.outcome);
        EXPECT_EQ(err.str(), c.err) << int(c.outcome);
    }
}

} // namespace
} // namespace kuvix::command_line
