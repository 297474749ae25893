#pragma once
// A line of the installation script "install.inf":
//
//   line        = source "," destination | name | quoted "," destination
//   source      a file name in the source folder
//   destination a name in the installation folder, or "@W/" name (the Windows folder),
//               or "@S/" name (the system folder); empty: nothing is copied
//   name        without a comma: the file of that name goes to the same name
//   quoted      '"' text '"': the text, without its quotation marks, is written into the
//               destination as one line
//
// A source whose name ends in a digit and "LG" after a "." belongs to the language of
// that number (HELP.1LG: English, HELP.2LG: German).
#include "setup/setup_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace kuvix::setup {

struct InstallLine {
    std::string source;      // a path in the source folder, or '"' and the text to write
    std::string destination; // as the script gives it, markers included
};

// Splits a line (without its line break) into source and destination.
InstallLine parseInstallLine(std::string_view line, std::string_view sourceFolder);

// Whether the source is a text to write rather than a file to copy.
bool isQuotedText(const InstallLine& line);

enum class LanguageFit { AnyLanguage, ThisLanguage, OtherLanguage };
LanguageFit languageFit(std::string_view source, SetupLanguage language);

// Where a destination of the script goes: the folder its marker names (or the
// installation folder) and the name the script gives inside it.
struct DestinationPlace {
    std::string folder;
    std::string name;
};
DestinationPlace destinationPlace(std::string_view destination, std::string_view installFolder,
                                  std::string_view windowsFolder, std::string_view systemFolder);

// The destination path: the markers "@W/" and "@S/" (case-sensitive) name the Windows and
// the system folder, anything else is taken inside the installation folder.
std::string destinationPath(std::string_view destination, std::string_view installFolder,
                            std::string_view windowsFolder, std::string_view systemFolder);

} // namespace kuvix::setup
