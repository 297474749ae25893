#pragma once
// A load of any file kuvtool is given, with the reader the load rule's Tool variant chooses
// (convert/load_rule.h): 3DL, PLG, GEM or a mesh model by the ending, else by the first line.
#include "core/messages/host.h"
#include "core/text/read_3dl.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kuvix {

struct Scene;
struct Settings;
struct ViewParams;

enum class SceneLoadResult {
    Read,       // the file was read (messages may have been shown)
    StartObject,// the file was read but gave nothing usable or failed: the start object stands
    Unreadable, // the file could not be opened or read
    Missing,    // no such file
};

// Loads the file at path with the reader its name and first line choose. The scene's
// reserves are used as the caller set them; the view is fitted to a buffer of the size in
// options. A mesh model the library has not read after modelReadTime (by default the time
// allowedReadTime gives its size) is given up with the cannot-read message.
SceneLoadResult loadSceneFile(const std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                              const ReadOptions& options = {},
                              std::optional<std::chrono::milliseconds> modelReadTime = std::nullopt);

} // namespace kuvix
