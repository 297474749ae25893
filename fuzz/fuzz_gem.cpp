// Imports arbitrary bytes as a GEM metafile, into an empty scene and with the editor's reserve.
#include "convert/gem_import.h"
#include "fuzz/import_fuzz_support.h"

#include <cstdio>

using namespace kuvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzInputPath(".gem");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Scene scene;
    if (size > 2 && (data[2] & 1)) {
        scene.pointReserve = 500;
        scene.lineReserve = 300;
    }
    ViewParams view;
    Settings settings;
    UnattendedHost host(Answer::No);
    std::string name = path;
    importGem(name, scene, view, settings, host, 640, 480);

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
