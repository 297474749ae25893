#pragma once
// The viewer's load command: which reader a file goes to. A name ending in "3DL" is read as
// 3DL, "PLG" is imported as a REND386 file and "GEM" as a GEM metafile (the endings compared
// as written, in capitals). Any other file is read as 3DL when its first line, trimmed,
// begins with "BEGIN", or its name ends in "TXT", or its name has no "." at all; otherwise
// it is imported as PLG.
#include "core/host.h"
#include "core/read_3dl.h"

#include <string>
#include <string_view>

namespace kuvix {

struct Scene;
struct Settings;
struct ViewParams;

enum class SceneFileKind { Kuvix3dl, Plg, Gem };

// The rule of the first line for a file its ending does not place: 3DL when the first line,
// trimmed, begins with "BEGIN", when the name ends in "3DL" or "TXT" (as written), or when
// the name has no "." at all; otherwise PLG. A first line that is the OPTIONS block a saved
// view puts in front, or a REM comment, also means 3DL: both open files the suite writes or
// documents, and neither begins a PLG object, so a lower-case "house.3dl" with a saved view
// still loads as what it is.
bool readAs3dlByFirstLine(std::string_view name, std::string_view firstLine);

// The first line of the file, up to its line end; empty when it cannot be read.
std::string firstLineOf(const std::string& path);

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
