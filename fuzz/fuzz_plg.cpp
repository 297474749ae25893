// Imports arbitrary bytes as a PLG file, into an empty scene and with the editor's reserve.
#include "convert/plg_import.h"
#include "fuzz/import_fuzz_support.h"

using namespace kuvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string path = writeFuzzInput(".plg", data, size);
    if (path.empty())
        return 0;
    Scene scene;
    if (size > 0 && (data[0] & 1)) {
        scene.pointReserve = 500;
        scene.lineReserve = 300;
    }
    ViewParams view;
    Settings settings;
    UnattendedHost host(Answer::No);
    importPlg(path, scene, view, settings, host, 640, 480);
    checkImportedScene(scene);
    return 0;
}
