#include "convert/mesh_module/model_library_read.h"

#include "convert/import_failure.h"
#include "core/text/text_encoding.h"

#include <system_error>
#include <thread>

#include <assimp/config.h>

namespace kuvix {

std::shared_ptr<LibraryRead> readModel(const std::string& path, std::chrono::milliseconds allowed,
                                       std::uint64_t fileLimit)
{
    auto read = std::make_shared<LibraryRead>(fileLimit);
    read->importer.SetIOHandler(read->files);
    // Skeletons are no geometry of the model; the walk of the nodes places the meshes.
    read->importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    std::thread([read, path] {
        const aiScene* model = read->importer.ReadFile(path, 0);
        const std::lock_guard lock(read->mutex);
        read->model = model;
        read->done = true;
        read->finished.notify_all();
    }).detach();
    const std::string shown = displayText(path);
    {
        std::unique_lock lock(read->mutex);
        if (!read->finished.wait_for(lock, allowed, [&read] { return read->done; })) {
            read->files->giveUp();
            const std::string seconds = std::to_string((allowed.count() + 999) / 1000);
            throw ImportFailure("Datei " + shown + " nicht lesbar (nach " + seconds + " s nicht fertig gelesen)",
                                "Cannot read " + shown + " (not read to its end after " + seconds + " s)");
        }
    }
    if (read->model)
        return read;
    const std::optional<MeshFileSystem::Refusal>& refusal = read->files->firstRefusal();
    if (refusal && refusal->tooLarge)
        throw ImportFailure("Datei zu groß (mehr als " + std::to_string(fileLimit) + " Bytes)",
                            "File too large (more than " + std::to_string(fileLimit) + " bytes)");
    if (refusal && refusal->path == path)
        throw ImportFailure("Datei " + shown + " nicht lesbar (" + refusal->reason + ")",
                            "Cannot read " + shown + " (" + refusal->reason + ")");
    // The library ends some of its reasons with a full stop, which the message adds itself.
    std::string reason = displayText(read->importer.GetErrorString());
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' '))
        reason.pop_back();
    throw ImportFailure("Datei " + shown + " nicht lesbar (" + reason + ")", "Cannot read " + shown + " (" + reason + ")");
}

void releaseInBackground(std::shared_ptr<LibraryRead> read)
{
    try {
        std::thread([held = std::move(read)]() mutable { held.reset(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the share in `read`, moved or not, is given up here.
    }
}

} // namespace kuvix
