#pragma once
// What a program says about itself without opening a window: its help, its version, its
// usage after a wrong line, and that there is no display. Every text exists in German and
// English; the environment's language ($LC_ALL, $LC_MESSAGES, $LANG, the first one set)
// chooses, since no settings file has been read yet.
#include "platform/command_line/command_line.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace kuvix::command_line {

struct Bilingual {
    std::string_view german;
    std::string_view english;
    std::string_view in(bool german) const { return german ? this->german : english; }
};

struct ProgramTexts {
    std::string_view name;  // "kuvix"
    Bilingual usage;        // the line after "Aufruf:" / "Usage:", without the name
    Bilingual description;  // what the program does, one or two sentences
    Bilingual options;      // one line per option, indented, ending with a line break
};

// Whether the locale variables ask for German: the first one set and not empty decides
// ("de", "de_DE.UTF-8", "de_AT@euro" ...); "C", "POSIX" and every other language give English.
bool germanWanted(const char* lcAll, const char* lcMessages, const char* lang);
bool germanFromEnvironment();

// The suite's version, "2.0".
std::string_view suiteVersion();

// For Help and Version, prints the answer to out and returns 0; for Wrong, prints what
// was wrong and the usage to err and returns 2. Run is no answer and returns -1.
int answer(const ParsedLine& line, const ProgramTexts& texts, bool german, std::ostream& out, std::ostream& err);

// One line for a session without a display.
std::string noDisplayText(std::string_view program, bool german);

} // namespace kuvix::command_line
