#pragma once
// The first steps both importers share: which file to read, and the empty counts an import
// starts from.
#include "core/host.h"
#include "core/options.h"
#include "core/read_3dl.h"
#include "core/scene.h"

#include <filesystem>
#include <string>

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

} // namespace kuvix
