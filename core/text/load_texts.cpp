/*
 * Builds the texts shown around a 3DL load. The progress texts are picked for one language at the
 * call, while each Notice carries both, German text and title before the English pair. Paths and
 * names pass through displayText before they are joined in.
 */
#include "core/text/load_texts.h"

#include "core/text/byte_size.h"

#include "core/text/text_encoding.h"

namespace kuvix {

namespace {

std::string fileNameOf(const std::string& path)
{
    // Accepts both separators; a path ending in one gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string loadProgressTitle(Language language, const std::string& path)
{
    return (language == Language::German ? "Lade 3DL-Datei: " : "Load 3DL-File: ") + displayText(fileNameOf(path));
}

const char* loadingText(Language language)
{
    return language == Language::German ? "Laden..." : "Loading...";
}

Notice loadError(const std::string& path)
{
    const std::string shown = displayText(path);
    return Notice{"Fehler beim Laden von " + shown, "Fehler", "Error while loading " + shown, "Error"};
}

Notice fileTooLarge(const std::string& path, std::int64_t limit)
{
    const std::string shown = displayText(path);
    // The German text passes a comma as decimal mark, the English one keeps the default point. The
    // limit must not be negative, as it is converted to unsigned.
    return Notice{"Fehler beim Laden von " + shown + ":\r\nDie Datei ist größer als " +
                      byteSizeText(std::uint64_t(limit), ',') + ", mehr als eine 3DL-Datei fassen kann.",
                  "Fehler",
                  "Error while loading " + shown + ":\r\nThe file is larger than " + byteSizeText(std::uint64_t(limit)) +
                      ", more than a 3DL file may hold.",
                  "Error"};
}

} // namespace kuvix
