/*
 * Turns one scene file into another format, chosen by the ending of the output name. The arguments
 * are checked before anything is loaded; the load then fills the scene and leaves its messages in
 * the host, and these go to err before the result is judged. Only a load that gave a scene other
 * than the start object reaches a writer: PLG first, then the mesh formats, then 3DL for what
 * remains.
 */
#include "convert/load_rule.h"
#include "convert/load_scene_file.h"
#include "convert/mesh_export.h"
#include "convert/plg_export.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/text/text_encoding.h"
#include "core/messages/unattended_host.h"
#include "core/model/view_params.h"
#include "core/text/write_3dl.h"
#include "tools/kuvtool/commands.h"

#include <ostream>
#include <string>

namespace kuvix::tool {

namespace {

const CommandEntry convertEntry{"convert", convertCommand, convertUsage};

} // namespace

int convertCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    (void)out;
    // The count is tested first because the later tests index both arguments. An unknown ending is
    // refused before the load: "a.stl" passes, "a.txt" ends with status 2.
    if (arguments.size() != 2 || arguments[0].starts_with("--") || arguments[1].starts_with("--") ||
        !(hasEnding(arguments[1], ".3dl") || hasEnding(arguments[1], ".plg") || meshFormatFor(arguments[1]))) {
        err << "kuvtool convert: name the file to read and the file to write (.3dl, .plg, .obj, .stl or .ply); ";
        printUsage(err, convertEntry);
        return 2;
    }
    const std::string input(arguments[0]);
    std::string output(arguments[1]);

    Settings settings;
    Scene scene;
    ViewParams view;
    UnattendedHost host;
    const SceneLoadResult result = loadSceneFile(input, scene, view, settings, host);
    for (const UnattendedHost::Message& message : host.messages)
        err << "kuvtool convert: " << input << ": " << message.title << ": " << message.text << '\n';
    if (result == SceneLoadResult::Missing || result == SceneLoadResult::Unreadable) {
        err << "kuvtool convert: " << (result == SceneLoadResult::Missing ? "no such file: " : "cannot read ")
            << displayText(input) << '\n';
        return 1;
    }
    // A load that ended fatally, or gave nothing to draw, leaves the start object in the
    // scene: that is no conversion of the input, so nothing is written over the output.
    if (result == SceneLoadResult::StartObject) {
        err << "kuvtool convert: " << displayText(input) << " gave no scene; nothing written\n";
        return 1;
    }

    if (hasEnding(output, ".plg")) {
        // A second host keeps the export's messages apart from those of the load, which are
        // already printed.
        UnattendedHost writer;
        const ExportResult written = exportPlg(output, scene, settings, writer);
        if (written != ExportResult::Written) {
            for (const UnattendedHost::Message& message : writer.messages)
                err << "kuvtool convert: " << message.text << '\n';
            return 1;
        }
        return 0;
    }
    if (meshFormatFor(output)) {
        if (const auto failure = writeMeshFile(output, scene)) {
            err << "kuvtool convert: cannot write " << displayText(output) << ": " << failure->english << '\n';
            return 1;
        }
        return 0;
    }
    // Only .3dl is left here, since the argument check let through no other ending.
    if (const auto failure = write3dlFile(output, scene)) {
        err << "kuvtool convert: cannot write " << displayText(output) << ": " << failure->english << '\n';
        return 1;
    }
    return 0;
}

} // namespace kuvix::tool
