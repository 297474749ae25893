#pragma once
#include "convert/import_result.h"
#include "core/messages/host.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/table_limits.h"
#include "core/model/view_params.h"

#include <chrono>
#include <optional>
#include <string>

namespace kuvix {

// The colour of a face whose material gives none: a light grey, which the shading turns
// into clear steps of brightness on a white and on a black background alike.
inline constexpr gdi::Colour meshPlaneColour{192, 192, 192};

// Reads a mesh model (OBJ, STL, PLY, OFF, glTF, 3DS, DXF, Collada and the other formats of
// convert/mesh_formats.h) into the scene, replacing what was loaded. Each mesh of the model,
// placed by the transforms of the nodes that show it, becomes an object named after it
// (the labels of its lines begin with that name and "/"). Faces become planes, closed rings
// of their points in the material's diffuse colour (meshPlaneColour when the material has
// none); line primitives become polylines; every vertex becomes a point, vertices at the
// same position joined into one. Then the quiet line analysis, the view fitted to a buffer
// of the given size, planes shown, and a summary message; the view angles become 0, 180, 0
// as after a PLG import. The coordinates stay as the model has them.
//
// An empty path first asks for a file with the load dialog; a path naming no existing file
// does nothing. The path becomes the current file name. The scene's reserves are used as
// the caller set them. A model beyond the limits is refused with the reader's words, an
// empty or unreadable one with "Cannot read NAME (reason)", as is one the model library
// has not read to its end in readTime (by default 20 s and a second for every 5 MB); any
// failure is reported (". 3-D model?") and leaves the start object. The library reads
// through the mesh module (convert/mesh_module.h), opened at the first such read; a module
// that cannot be opened is such a failure: "Cannot load the module for 3-D models (REASON)".
// Which reads a binary STL (see convert/binary_stl_read.h): the suite's own reader, which
// gives the same scene as the library in a fraction of its time, or the library, which the
// tests compare it with. Every other file, an ASCII STL among them, is the library's.
enum class BinaryStlReader { Own, Library };

ImportResult importMesh(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                        int bufferWidth, int bufferHeight, const ReadLimits& limits = {},
                        std::optional<std::chrono::milliseconds> readTime = std::nullopt,
                        BinaryStlReader stlReader = BinaryStlReader::Own);

} // namespace kuvix
