#include "setup/install_line.h"

#include <cctype>

namespace kuvix::setup {

InstallLine parseInstallLine(std::string_view line, std::string_view sourceFolder)
{
    const std::size_t comma = line.find(',');
    // A line without a comma is checked first, so that a quoted text without one is
    // taken as a name, and is then reported as missing.
    if (comma == std::string_view::npos) {
        return {std::string(sourceFolder) + std::string(line), std::string(line)};
    }
    InstallLine parsed;
    if (line.front() == '"') {
        // The opening quotation mark and the text up to the character before the comma.
        parsed.source = std::string(line.substr(0, comma == 0 ? 0 : comma - 1));
    } else {
        parsed.source = std::string(sourceFolder) + std::string(line.substr(0, comma));
    }
    parsed.destination = std::string(line.substr(comma + 1));
    return parsed;
}

bool isQuotedText(const InstallLine& line)
{
    return !line.source.empty() && line.source.front() == '"';
}

LanguageFit languageFit(std::string_view source, SetupLanguage language)
{
    if (source.find('.') == std::string_view::npos || source.size() < 3) {
        return LanguageFit::AnyLanguage;
    }
    const std::string_view ending = source.substr(source.size() - 2);
    if (std::toupper(static_cast<unsigned char>(ending[0])) != 'L' ||
        std::toupper(static_cast<unsigned char>(ending[1])) != 'G') {
        return LanguageFit::AnyLanguage;
    }
    // The number at the start of the last three characters; none reads as 0.
    const char digit = source[source.size() - 3];
    const int number = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 0;
    return number == int(language) ? LanguageFit::ThisLanguage : LanguageFit::OtherLanguage;
}

DestinationPlace destinationPlace(std::string_view destination, std::string_view installFolder,
                                  std::string_view windowsFolder, std::string_view systemFolder)
{
    if (destination.starts_with("@W/")) {
        return {std::string(windowsFolder) + "/", std::string(destination.substr(3))};
    }
    if (destination.starts_with("@S/")) {
        return {std::string(systemFolder) + "/", std::string(destination.substr(3))};
    }
    return {std::string(installFolder), std::string(destination)};
}

std::string destinationPath(std::string_view destination, std::string_view installFolder,
                            std::string_view windowsFolder, std::string_view systemFolder)
{
    const DestinationPlace place = destinationPlace(destination, installFolder, windowsFolder, systemFolder);
    return place.folder + place.name;
}

} // namespace kuvix::setup
