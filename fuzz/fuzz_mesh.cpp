// Loads arbitrary bytes as a mesh model through the load command's entry (loadSceneFile):
// the first byte picks the ending (and so the model library's reader), the language and
// the editor's reserve; the rest is the file. What was loaded is written as OBJ, STL and
// PLY and each is loaded again.
//
// The library never finishes reading some broken files (an ASCII PLY with a list property
// it does not know spins for ever). The programs give such a read up after a time, and so
// does this target, after readTime: well below the run script's time limit for one input,
// so that the library's own endless loop is answered as the programs answer it (the
// cannot-read message and the start object) instead of being reported as a hang of ours.
// The given-up read's files are closed to the library, which ends that loop and its
// thread, so given-up reads do not pile up beside the fuzzer.
#include "convert/load_scene_file.h"
#include "convert/mesh_export.h"
#include "fuzz/fuzz_load_setup.h"
#include "fuzz/import_fuzz_support.h"

#include <chrono>
#include <cstdint>
#include <string>

using namespace kuvix;

namespace {
constexpr std::chrono::milliseconds readTime{3000};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    static const char* const endings[] = {".obj", ".stl", ".ply", ".off", ".gltf", ".glb", ".3ds", ".dxf",
                                          ".dae", ".x",   ".3mf", ".x3d", ".ac",   ".lwo", ".ms3d", ".md2"};
    const std::string path = writeFuzzInput(endings[choice % 16], size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    if (path.empty())
        return 0;
    FuzzLoad load(choice, ReaderVariant::Viewer);
    loadSceneFile(path, load.scene, load.view, load.settings, load.host, load.options, readTime);
    checkImportedScene(load.scene);

    for (const char* written : {".written.obj", ".written.stl", ".written.ply"}) {
        const std::string saved = writeFuzzInput(written, nullptr, 0);
        if (saved.empty() || writeMeshFile(saved, load.scene))
            continue;
        FuzzLoad again(choice, ReaderVariant::Viewer);
        loadSceneFile(saved, again.scene, again.view, again.settings, again.host, again.options, readTime);
        checkImportedScene(again.scene);
    }
    return 0;
}
