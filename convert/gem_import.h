#pragma once
#include "convert/import_result.h"
#include "core/messages/host.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"

#include <string>

namespace kuvix {

// Reads a two-dimensional GEM metafile into the scene, replacing what was loaded, as a
// template for the editor: polylines become polylines, filled areas planes in the fill
// colour (or polylines while the fill is hollow), all at z = 0, centred on the middle of
// their x and y ranges. The fill state is the scene's showPlanes flag: it starts as the
// flag was and keeps what the file set; when it ends filled the plane display is
// switched on.
//
// An empty path first asks for a file with the load dialog (GEM filter included); a path
// naming no existing file does nothing. The path becomes the current file name. The
// scene's reserves are used as the caller set them. Any failure is reported
// (". GEM-Metafile?") and leaves the start object, which is fitted to a buffer of the
// given size; a successful import leaves the view alone.
ImportResult importGem(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                       int bufferWidth, int bufferHeight);

} // namespace kuvix
