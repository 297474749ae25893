#pragma once
// Writing the scene as a mesh model for other programs: OBJ (with its material library),
// binary STL and ASCII PLY. The mesh import reads all three back.
#include "core/model/scene.h"
#include "core/text/write_failure.h"

#include <optional>
#include <string>
#include <string_view>

namespace kuvix {

enum class MeshFormat { Obj, Stl, Ply };

// The format a name ending in .obj, .stl or .ply (any case) asks for.
std::optional<MeshFormat> meshFormatFor(std::string_view name);

// OBJ: every point a vertex ("v", coordinates in the shortest form that reads back
// exactly), the entries in order, grouped into objects ("o") by the object name their label
// begins with; planes as faces ("f", the ring without its closing point) in a material
// "cRRGGBB" of their colour, polylines as lines ("l"), points on no entry as points ("p"),
// so the model keeps everything but labels and radii. materialLibrary is the name the
// "mtllib" line gives, beside the OBJ file; no line when the scene has no planes.
std::string objText(const Scene& scene, std::string_view materialLibrary);
// The material library: one material per plane colour, its diffuse colour that colour.
std::string mtlText(const Scene& scene);
// Binary STL: the planes as triangles (a fan from each ring's first point), each with the
// normal of its corners. STL holds triangles only: polylines and points are not written.
std::string stlBytes(const Scene& scene);
// ASCII PLY: the points as vertices, the planes as faces with their colour, the polylines
// as edges (one per segment).
std::string plyText(const Scene& scene);

// Writes the scene in the format the name's ending asks for, all or nothing (for OBJ the
// material library NAME.mtl first, then the OBJ file). Returns why it was not written
// (the system's reason; callers put the file name in front), or nothing.
std::optional<WriteFailure> writeMeshFile(const std::string& path, const Scene& scene);

} // namespace kuvix
