// Imports arbitrary bytes as a GEM metafile, into an empty scene and with the editor's reserve.
#include "convert/gem_import.h"
#include "fuzz/import_fuzz_support.h"

using namespace kuvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string path = writeFuzzInput(".gem", data, size);
    if (path.empty())
        return 0;
    Scene scene;
    if (size > 2 && (data[2] & 1)) {
        scene.pointReserve = 500;
        scene.lineReserve = 300;
    }
    ViewParams view;
    Settings settings;
    UnattendedHost host(Answer::No);
    importGem(path, scene, view, settings, host, 640, 480);
    checkImportedScene(scene);
    return 0;
}
