#pragma once
// The fonts the suite draws its text with, which scripts/install-deps.sh installs, and how
// a test that depends on one finds out that it is there: fontconfig is asked as the glyph
// cache asks it, and the file it gives is compared with the file the package brings.
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kuvix::test {

struct InstalledFont {
    const char* face;    // as the suite selects it
    const char* file;    // the file fontconfig must give for it
    const char* package; // the Debian package that brings that file
};

// "Arial" (labels, the control panel, dialogs) is Liberation Sans by fontconfig's metric
// alias; "Sans" (the system font and the installer's title) is DejaVu Sans, first of
// fontconfig's sans faces, whose real oblique faces come in a package of their own:
// without it, fontconfig gives the upright face for an italic request.
inline constexpr InstalledFont installedFonts[] = {
    {"Arial", "LiberationSans-Regular.ttf", "fonts-liberation2"},
    {"Sans:bold", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"Sans:bold:italic", "DejaVuSans-BoldOblique.ttf", "fonts-dejavu-extra"},
};

// The file fontconfig gives for a face (with its properties, "Sans:bold"), found as the
// glyph cache finds it; empty when it gives none.
inline std::string matchedFontFile(std::string_view face)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    std::string result;
    const std::string name(face);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (pattern) {
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult outcome = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &outcome)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                result = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}

// Empty when fontconfig gives the installed file for the face, else what is wrong, for a
// test's failure message.
inline std::string missingFont(const InstalledFont& font)
{
    const std::string matched = matchedFontFile(font.face);
    if (std::filesystem::path(matched).filename() == font.file)
        return {};
    return std::string("fontconfig gives ") + (matched.empty() ? "no font" : matched) + " for \"" + font.face +
           "\", not " + font.file + " of the package " + font.package + " (scripts/install-deps.sh installs it)";
}

inline std::string missingFont(std::string_view face)
{
    for (const InstalledFont& font : installedFonts)
        if (face == font.face)
            return missingFont(font);
    return "no installed font is known for \"" + std::string(face) + "\"";
}

// libwmf draws a metafile's text with the URW base fonts from this folder (Helvetica's
// stand-in for Arial among them); without any of them it draws nothing at all. Its
// package only recommends them, so the install script names them itself.
inline constexpr const char* libwmfFontFile = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

inline std::string missingLibwmfFonts()
{
    if (std::filesystem::exists(libwmfFontFile))
        return {};
    return std::string("libwmf's fonts are missing (") + libwmfFontFile +
           ", package fonts-urw-base35; scripts/install-deps.sh installs it)";
}

} // namespace kuvix::test
