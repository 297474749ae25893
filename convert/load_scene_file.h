#pragma once
// The viewer's load command: which reader a file goes to. A name ending in "3DL" is read as
// 3DL, "PLG" is imported as a REND386 file and "GEM" as a GEM metafile (the endings compared
// as written, in capitals). Any other file is read as 3DL when its first line, trimmed,
// begins with "BEGIN", or its name ends in "TXT", or its name has no "." at all; otherwise
// it is imported as PLG.
#include "core/host.h"
#include "core/read_3dl.h"

#include <string>

namespace kuvix {

struct Scene;
struct Settings;
struct ViewParams;

enum class SceneFileKind { Kuvix3dl, Plg, Gem };

// The reader for the file at path; a file that does not exist goes to the 3DL reader, which
// then only checks the scene.
SceneFileKind sceneFileKind(const std::string& path);

enum class SceneLoadResult {
    Read,       // the file was read (messages may have been shown)
    StartObject,// the file was read but gave nothing usable or failed: the start object stands
    Unreadable, // the file could not be opened or read
    Missing,    // no such file
};

// Loads the file at path with the reader its name and first line choose. The scene's
// reserves are used as the caller set them; the view is fitted to a buffer of the size in
// options.
SceneLoadResult loadSceneFile(const std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                              const ReadOptions& options = {});

} // namespace kuvix
