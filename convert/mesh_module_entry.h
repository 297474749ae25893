#pragma once
// What the programs and the mesh module agree on. The model library, with the libraries it
// needs, takes milliseconds to link and megabytes to map, and only a mesh import uses it:
// so its reading lives in a module of its own (convert/mesh_module/), which a program
// opens at the first mesh import (convert/mesh_module.h) instead of at its start.
//
// The module is built from the same sources as the programs and installed with them; it
// shares their types (the scene, the settings, the host) and throws their exceptions. A
// module of another build is refused by its interface number and the sizes of the types
// it shares, before any of them crosses.
#include "core/messages/host.h"
#include "core/model/scene.h"
#include "core/model/table_limits.h"
#include "core/settings/settings.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace kuvix {

// Raised whenever what crosses between program and module changes.
inline constexpr int meshModuleInterface = 1;

// The module's file name; see meshModuleFolders in convert/mesh_module.h for where it is.
inline constexpr const char* meshModuleFileName = "kuvix-mesh.so";

// One read of a model file by the model library, into the scene, replacing its tables
// (the counts reset before). Each mesh of the model, placed by the transforms of its
// nodes, becomes an object; faces become planes in their material's colour (or
// meshPlaneColour), line primitives polylines, vertices at one position one point. The
// progress text names each object as it is stored. Throws ImportFailure (or ReadFailure,
// std::bad_alloc) with the reason the file cannot be read; the read is given up after
// `allowed`.
struct MeshModuleRead {
    const std::string& path;
    Scene& scene;
    const Settings& settings;
    Host& host;
    const ReadLimits& limits;
    std::chrono::milliseconds allowed;
    // PLY and OFF have no materials: the library's material of their meshes is its default.
    bool formatHasMaterials;
};

// The sizes of the types that cross, as the side that checks them was built with them.
struct MeshModuleSizes {
    int interface = meshModuleInterface;
    std::size_t scene = sizeof(Scene);
    std::size_t settings = sizeof(Settings);
    std::size_t limits = sizeof(ReadLimits);
    std::size_t read = sizeof(MeshModuleRead);

    friend bool operator==(const MeshModuleSizes&, const MeshModuleSizes&) = default;
};

// The module's two functions, found by these names.
inline constexpr const char* meshModuleSizesName = "kuvixMeshModuleSizes";
inline constexpr const char* meshModuleReadName = "kuvixMeshModuleRead";
using MeshModuleSizesFunction = void(MeshModuleSizes&); // fills in the module's own
using MeshModuleReadFunction = void(const MeshModuleRead&);

} // namespace kuvix
