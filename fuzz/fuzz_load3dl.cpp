// Reads arbitrary bytes as 3DL text (the reader's text entry point; fuzz_scene_file goes
// through the file), writes the scene and reads that again. The first byte picks the
// program variant, the language and the editor's reserve (see FuzzLoad).
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/text/write_3dl.h"
#include "fuzz/fuzz_load_setup.h"

#include <cstdint>
#include <string>

using namespace kuvix;

namespace {

// What the renderer and the writer rely on after every load.
void checkScene(const Scene& scene)
{
    // The analysis runs after the fallback to the start object, so it may leave no lines.
    if (scene.pointCount < 1 || scene.lineCount < 0 || std::size_t(scene.pointCount) >= scene.points.size() ||
        std::size_t(scene.lineCount) >= scene.lines.size())
        __builtin_trap();
    for (std::int32_t line = 1; line <= scene.lineCount; ++line) {
        const LineEntry& entry = scene.lines[std::size_t(line)];
        if (entry.count < 2 || std::size_t(entry.count) >= scene.pointSlots() || entry.count > scene.lineRoom(line))
            __builtin_trap();
        for (std::int32_t position = 1; position <= entry.count; ++position) {
            const std::int32_t number = scene.pointOf(line, position);
            if (number < 1 || number > scene.pointCount)
                __builtin_trap();
        }
        if (entry.isPlane && scene.pointOf(line, 1) != scene.pointOf(line, entry.count))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    FuzzLoad load(choice, choice % 3 == 0   ? ReaderVariant::Viewer
                          : choice % 3 == 1 ? ReaderVariant::Player
                                            : ReaderVariant::Saver);
    Scene& scene = load.scene;
    load3dlText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.3dl", scene, load.view, load.settings,
                load.host, load.options);
    checkScene(scene);

    // What the writer makes of it reads back as safely. (Labels that are keywords or
    // comments read back differently; the reader warns about those.)
    Scene again;
    load3dlText(sceneText(scene), "again.3dl", again, load.view, load.settings, load.host, load.options);
    checkScene(again);
    return 0;
}
