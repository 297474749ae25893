/*
 * Builds the panel's status texts from the scene's counts and the settings, in the language set
 * there. Nothing is kept between calls, so a changed scene or file name shows only after
 * statusLine is called again.
 */
#include "viewer/status_line.h"

#include "core/settings/language.h"

namespace kuvix::viewer {

namespace {

// The file name as the status line has room for it: its first 62 characters, without
// the blanks around them.
std::string shownFileName(const std::string& name)
{
    // The cut comes before the trimming, so leading blanks use up room: a 70-character name that
    // starts with two blanks shows 60 characters.
    std::string shown = name.substr(0, 62);
    const std::size_t first = shown.find_first_not_of(' ');
    // Empty and all-blank names end here, since substr from npos would throw.
    if (first == std::string::npos)
        return {};
    const std::size_t last = shown.find_last_not_of(' ');
    return shown.substr(first, last - first + 1);
}

std::string counted(Bilingual caption, Language language, std::int32_t count)
{
    return std::string(caption.in(language)) + std::to_string(count);
}

} // namespace

StatusLine statusLine(const Scene& scene, const Settings& settings)
{
    const Language language = settings.language();
    return StatusLine{
        std::string(Bilingual{"Aktuelle Datei: ", "Current file: "}.in(language)) +
            shownFileName(settings.currentFileName),
        counted({"Objekte: ", "object(s) #"}, language, scene.objectCount),
        counted({"Eckpunkte: ", "points #"}, language, scene.pointCount),
        counted({"Linien: ", "lines #"}, language, scene.lineCount),
        counted({"Flächen: ", "planes #"}, language, scene.planeCount),
    };
}

} // namespace kuvix::viewer
