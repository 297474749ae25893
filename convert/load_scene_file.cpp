/*
 * Loads a scene file by choosing a reader from its name and first line, running it, and
 * translating its outcome into one result type. 3DL files go straight to load3dl, which tells
 * missing from unreadable itself. The importers do not make that difference in their result, so
 * existence and readability are tested before they are called.
 */
#include "convert/load_scene_file.h"

#include "convert/gem_import.h"
#include "convert/load_rule.h"
#include "convert/mesh_import.h"
#include "convert/plg_import.h"
#include "platform/file/regular_file.h"

#include <filesystem>

namespace kuvix {

SceneLoadResult loadSceneFile(const std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                              const ReadOptions& options, std::optional<std::chrono::milliseconds> modelReadTime)
{
    // The readers take the path by reference and may change it, so they get a copy.
    std::string asked = path;
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    // Kept in a variable because the reader choice below only views it. A file that exists but
    // cannot be read gives an empty line, which is not the same as no file: the choice then rests
    // on the name.
    const std::string firstLine = exists ? firstLineOf(path) : std::string();
    const SceneReader reader = chooseSceneReader(LoadRule::Tool, path,
                                                 exists ? std::optional<std::string_view>(firstLine) : std::nullopt);
    switch (reader) {
    case SceneReader::Nothing:
        return SceneLoadResult::Missing;
    case SceneReader::Kuvix3dl:
        switch (load3dl(asked, scene, view, settings, host, options)) {
        case LoadOutcome::Read:
            return SceneLoadResult::Read;
        case LoadOutcome::Fatal:
            return SceneLoadResult::StartObject;
        case LoadOutcome::Unreadable:
            return SceneLoadResult::Unreadable;
        case LoadOutcome::Missing:
        case LoadOutcome::Cancelled:
            return SceneLoadResult::Missing;
        }
        break;
    case SceneReader::Plg:
    case SceneReader::Gem:
    case SceneReader::Mesh: {
        // An ending can choose one of these readers for a file that does not exist. This comes
        // before the probe, so that such a file is reported as missing and not as unreadable.
        if (!exists)
            return SceneLoadResult::Missing;
        // The probe opens without blocking and looks at no more than one byte, so a FIFO
        // or a device is turned away here as a folder is.
        if (!readFileStart(path, 1).done())
            return SceneLoadResult::Unreadable;
        const int width = options.bufferWidth;
        const int height = options.bufferHeight;
        // Only the mesh import takes the limits and the read time; the other two get just the
        // buffer size.
        const ImportResult result =
            reader == SceneReader::Gem    ? importGem(asked, scene, view, settings, host, width, height)
            : reader == SceneReader::Mesh ? importMesh(asked, scene, view, settings, host, width, height, options.limits,
                                                                     modelReadTime)
                                          : importPlg(asked, scene, view, settings, host, width, height);
        switch (result) {
        case ImportResult::Imported:
            return SceneLoadResult::Read;
        case ImportResult::StartObject:
            return SceneLoadResult::StartObject;
        // The file was there a moment ago, but the importer looks for it again and may no longer
        // find it.
        case ImportResult::NothingDone:
            return SceneLoadResult::Missing;
        }
        break;
    }
    }
    return SceneLoadResult::Missing;
}

} // namespace kuvix
