// Loads arbitrary bytes from a file by the viewer's load command, through every file step:
// the non-blocking open, the length check, the chunks of 30000 bytes, the first-line probe
// of the load rule and the importers' own file reading. The first byte picks the name (and
// so the reader), the variant and the editor's reserve; the rest is the file. Whatever was
// loaded is saved as 3DL by the viewer's writer and by the editor's, and each file is
// loaded again.
#include "convert/load_scene_file.h"
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/text/write_3dl.h"
#include "editor/windowless/editor_writer.h"
#include "fuzz/fuzz_load_setup.h"
#include "fuzz/import_fuzz_support.h"

#include <cstdint>
#include <string>

using namespace kuvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    // 3DL and the importers by their endings, and a name only the first line places.
    static const char* const endings[] = {".3DL", ".PLG", ".GEM", ".dat"};
    const std::string path = writeFuzzInput(endings[choice % 4], size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    if (path.empty())
        return 0;
    FuzzLoad load(choice, (choice & 0x04) ? ReaderVariant::Player : ReaderVariant::Viewer);
    loadSceneFile(path, load.scene, load.view, load.settings, load.host, load.options);
    checkImportedScene(load.scene);

    const auto readBack = [&](const std::string& saved) {
        Scene again;
        std::string name = saved;
        load3dl(name, again, load.view, load.settings, load.host, load.options);
        checkImportedScene(again);
    };
    const std::string saved = writeFuzzInput(".saved.3DL", nullptr, 0);
    if (!saved.empty() && !write3dlFile(saved, load.scene))
        readBack(saved);
    const std::string edited = writeFuzzInput(".edited.3DL", nullptr, 0);
    if (!edited.empty() && !editor::writeEditorFile(edited, load.scene))
        readBack(edited);
    return 0;
}
