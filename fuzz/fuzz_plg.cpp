// Imports arbitrary bytes as a PLG file, into an empty scene and with the editor's reserve.
#include "convert/plg_import.h"
#include "fuzz/import_fuzz_support.h"

#include <cstdio>

using namespace kuvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzInputPath(".plg");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Scene scene;
    if (size > 0 && (data[0] & 1)) {
        scene.pointReserve = 500;
        scene.lineReserve = 300;
    }
    ViewParams view;
    Settings settings;
    UnattendedHost host(Answer::No);
    std::string name = path;
    importPlg(name, scene, view, settings, host, 640, 480);

    // What the renderer relies on after every import.
    for (std::int32_t line = 1; line <= scene.lineCount; ++line) {
        const LineEntry& entry = scene.lines[std::size_t(line)];
        if (entry.count < 0 || std::size_t(entry.count) >= scene.pointSlots())
            __builtin_trap();
        for (std::int32_t position = 1; position <= entry.count; ++position) {
            const std::int32_t number = scene.pointOf(line, position);
            if (number < 1 || number > scene.pointCount)
                __builtin_trap();
        }
    }
    return 0;
}
