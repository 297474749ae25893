#pragma once
#include "convert/import_result.h"
#include "core/messages/host.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"

#include <string>

namespace kuvix {

// Reads a PLG file into the scene, replacing what was loaded: one object per PLG object,
// every vertex a point labelled "name:k[/rest]", every polygon a plane labelled
// "name:k/rest", closed unless its colour is black. Then the quiet line analysis, the
// points centred on their mean, the view fitted to a buffer of the given size, planes
// shown, and a summary message; the view angles become 0, 180, 0.
//
// An empty path first asks for a file with the load dialog and takes the answer; a path
// naming no existing file does nothing. The path becomes the current file name. The
// scene's reserves are used as the caller set them. Any failure is reported (". PLG-File?")
// and leaves the start object.
ImportResult importPlg(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                       int bufferWidth, int bufferHeight);

} // namespace kuvix
