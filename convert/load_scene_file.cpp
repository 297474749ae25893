/*
 * Chooses a reader by the ending of the name or, failing that, by the first line, and runs it. The
 * readers report their ends in different enums, which loadSceneFile maps to the one
 * SceneLoadResult its callers see.
 */
#include "convert/load_scene_file.h"

#include "convert/gem_import.h"
#include "convert/plg_import.h"
#include "core/read_3dl_text.h"

#include <filesystem>
#include <fstream>

namespace kuvix {

namespace {

bool endsWith(const std::string& text, std::string_view ending) { return text.ends_with(ending); }

} // namespace

std::string firstLineOf(const std::string& path)
{
    // Binary mode leaves a carriage return before the line end in place. If the file cannot be
    // opened, the line simply stays empty.
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::getline(file, line);
    return line;
}

bool readAs3dlByFirstLine(std::string_view name, std::string_view firstLine)
{
    const std::string_view line = trimmed(firstLine);
    const bool opens3dl = line.starts_with("BEGIN") || line.starts_with("OPTIONS") || isComment(line);
    // Only the part after the last slash is searched for a dot, so "my.dir/house" counts as a name
    // without one.
    const std::size_t slash = name.find_last_of('/');
    const std::string_view fileName = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return opens3dl || name.ends_with("3DL") || name.ends_with("TXT") || fileName.find('.') == std::string_view::npos;
}

SceneFileKind sceneFileKind(const std::string& path)
{
    if (endsWith(path, "3DL"))
        return SceneFileKind::Kuvix3dl;
    if (endsWith(path, "PLG"))
        return SceneFileKind::Plg;
    if (endsWith(path, "GEM"))
        return SceneFileKind::Gem;
    std::error_code error;
    // Settled before the first line is read: a missing file would give an empty line, and a name
    // such as "house.txt" would then go to PLG.
    if (!std::filesystem::exists(path, error))
        return SceneFileKind::Kuvix3dl;
    return readAs3dlByFirstLine(path, firstLineOf(path)) ? SceneFileKind::Kuvix3dl : SceneFileKind::Plg;
}

SceneLoadResult loadSceneFile(const std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                              const ReadOptions& options)
{
    // The importers take the path by reference and may replace it, so they get a copy and the
    // caller's string stays as it was.
    std::string asked = path;
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    switch (sceneFileKind(path)) {
    case SceneFileKind::Kuvix3dl:
        // Called even for a missing file, since this reader reports that outcome itself.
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
    case SceneFileKind::Plg:
    case SceneFileKind::Gem: {
        // Checked here because the importers answer NothingDone both for a missing file and for a
        // folder, which are told apart below.
        if (!exists)
            return SceneLoadResult::Missing;
        // Opening a folder as a stream can succeed on some systems, hence the separate question.
        if (std::ifstream probe(path, std::ios::binary); !probe || std::filesystem::is_directory(path, error))
            return SceneLoadResult::Unreadable;
        const ImportResult result =
            sceneFileKind(path) == SceneFileKind::Gem
                ? importGem(asked, scene, view, settings, host, options.bufferWidth, options.bufferHeight)
                : importPlg(asked, scene, view, settings, host, options.bufferWidth, options.bufferHeight);
        switch (result) {
        case ImportResult::Imported:
            return SceneLoadResult::Read;
        case ImportResult::StartObject:
            return SceneLoadResult::StartObject;
        // Reached when the file disappears between the checks above and the importer's own.
        case ImportResult::NothingDone:
            return SceneLoadResult::Missing;
        }
        break;
    }
    }
    return SceneLoadResult::Missing;
}

} // namespace kuvix
