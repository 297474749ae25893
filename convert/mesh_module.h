#pragma once
// Opening the mesh module (convert/mesh_module_entry.h) and reading a model through it.
#include "convert/mesh_module_entry.h"

#include <array>
#include <chrono>
#include <string>

namespace kuvix {

// The time a read of the file may take: by default 20 s and a second for every 5 MB.
std::chrono::milliseconds allowedReadTime(const std::string& path);

// The module's function of a read, or why there is none: the German and English reason,
// the file name and the loader's own words in it.
struct OpenedMeshModule {
    MeshModuleReadFunction* read = nullptr;
    std::string german;
    std::string english;
};

// Opens meshModuleFileName in `folder` (an absolute folder; the name is never looked up
// on a search path) and checks that it was built for this program. A module once opened
// stays open for the rest of the process: threads of its reads may outlast them.
OpenedMeshModule openMeshModule(const std::string& folder);

// The folders the module is looked for in, seen from the folder of the running program:
// lib/kuvix beside its bin/ folder, as an installation lays it out (and as the build tree
// does for every program and test), then the program's own folder, as setup installs the
// suite into one folder. Fixed places only: neither the environment nor a file chooses
// another, so no one but who installed the program can put code into it.
std::array<std::string, 2> meshModuleFolders(const std::string& programFolder);

// Reads the model through the module, opened from meshModuleFolders at the first read of
// the process. Throws ImportFailure ("Cannot load the module for 3-D models (REASON)")
// when it cannot be opened from any of them, else whatever the module's read throws.
void readThroughMeshModule(const MeshModuleRead& request);

} // namespace kuvix
