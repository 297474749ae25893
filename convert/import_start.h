#pragma once
// The steps every importer shares: which file to read, the empty counts an import starts
// from, and the start object it leaves when it found nothing or failed.
#include "convert/import_failure.h"
#include "convert/import_result.h"
#include "core/messages/host.h"
#include "core/messages/messages.h"
#include "core/settings/options.h"
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace kuvix {

// An empty path asks with the load dialog. Returns false when there is nothing to import:
// the dialog was cancelled, or the path names no file (or a folder).
inline bool chooseImportPath(std::string& path, Host& host, Language language, GemFilter filter)
{
    if (path.empty())
        path = chooseFileToLoad(host, language, filter);
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

inline void resetCounts(Scene& scene)
{
    scene.pointCount = 0;
    scene.lineCount = 0;
    scene.objectCount = 0;
    scene.planeCount = 0;
}

// The start of an import: the file chosen and made the current file, the counts emptied and
// the hourglass shown. False, with nothing changed, when there is nothing to import.
inline bool beginImport(std::string& path, Scene& scene, Settings& settings, Host& host, GemFilter filter)
{
    if (!chooseImportPath(path, host, settings.language(), filter))
        return false;
    settings.currentFileName = path;
    resetCounts(scene);
    host.setHourglass(true);
    return true;
}

// What an import leaves that found nothing or failed: the notice, and the start object.
inline ImportResult startObjectAfter(const Notice& notice, Scene& scene, ViewParams& view, const Settings& settings,
                                     Host& host, int bufferWidth, int bufferHeight)
{
    showNotice(host, settings.language(), notice);
    resetCounts(scene);
    buildStartObject(scene, view, bufferWidth, bufferHeight);
    return ImportResult::StartObject;
}

// The notice of a file that held no point.
inline Notice nothingFoundNotice()
{
    return Notice{"Keine Linien/Punkte gefunden.", "Fehler", "No lines/points detected.", "Error"};
}

// The notice of a failed import: the failure in both languages, then the kind of file the
// import expected, e.g. ". PLG-Datei?".
inline Notice importFailureNotice(const std::exception& caught, std::string_view germanKind,
                                  std::string_view englishKind)
{
    const ImportFailure* failure = dynamic_cast<const ImportFailure*>(&caught);
    const std::string german = failure ? failure->german : std::string(caught.what());
    const std::string english = failure ? failure->english : std::string(caught.what());
    return Notice{german + std::string(germanKind), "Fehler", english + std::string(englishKind), "Error"};
}

} // namespace kuvix
