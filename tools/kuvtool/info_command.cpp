/*
 * Loads one scene file and prints a summary of it as a single JSON object on one line. The load's
 * messages become part of that object instead of going to err, so a reader of the output gets them
 * with the counts. A load that fell back to the start object is no error here: the summary is
 * still printed, with status 0. The geometry goes between the messages and the closing brace, so
 * the steps that write to out must keep their order.
 */
#include "convert/load_scene_file.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "core/messages/unattended_host.h"
#include "tools/kuvtool/commands.h"
#include "tools/kuvtool/json_text.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kuvix::tool {

namespace {

const CommandEntry infoEntry{"info", infoCommand, infoUsage};

struct InfoRequest {
    std::string file;
    bool german = false;
    bool geometry = false;
};

// Returns the reason the arguments cannot be used, or nothing. Options may stand before or after
// the file name. On failure the request may be partly filled, and the caller drops it.
std::optional<std::string> parse(std::span<const std::string_view> arguments, InfoRequest& request)
{
    std::vector<std::string_view> positional;
    for (std::string_view argument : arguments) {
        if (argument == "--german")
            request.german = true;
        else if (argument == "--geometry")
            request.geometry = true;
        else if (argument.starts_with("--"))
            return "unknown option " + std::string(argument);
        else
            positional.push_back(argument);
    }
    if (positional.size() != 1)
        return "name one file";
    request.file = std::string(positional.front());
    return std::nullopt;
}

void writeGeometry(std::ostream& out, const Scene& scene)
{
    // Starts with a comma because it continues an object that already has members; the caller
    // closes that object.
    out << ", \"geometry\": {\"points\": [";
    // Points and lines are numbered from 1 up to and including their count, so element 0 is not
    // printed and a count of 0 gives an empty array.
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        out << (i > 1 ? ", " : "") << '[' << jsonNumber(point.x) << ", " << jsonNumber(point.y) << ", "
            << jsonNumber(point.z) << ", " << jsonNumber(point.radius) << ", " << jsonString(scene.pointLabel(i)) << ']';
    }
    out << "], \"lines\": [";
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        // The casts make the colour parts print as numbers even when a character-sized type holds
        // them.
        out << (k > 1 ? ", " : "") << "{\"plane\": " << jsonBool(entry.isPlane) << ", \"rgb\": [" << int(entry.red)
            << ", " << int(entry.green) << ", " << int(entry.blue) << "], \"label\": " << jsonString(scene.lineLabel(k))
            << ", \"pts\": [";
        for (std::int32_t j = 1; j <= entry.count; ++j)
            out << (j > 1 ? ", " : "") << scene.pointOf(k, j);
        out << "]}";
    }
    out << "]}";
}

} // namespace

int infoCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    InfoRequest request;
    if (std::optional<std::string> problem = parse(arguments, request)) {
        err << "kuvtool info: " << *problem << "; ";
        printUsage(err, infoEntry);
        return 2;
    }

    Settings settings;
    // Set before the load, which is handed these settings, so that its messages come in German.
    if (request.german)
        settings.optionFlags |= option::german;
    Scene scene;
    ViewParams view;
    UnattendedHost host;
    const SceneLoadResult result = loadSceneFile(request.file, scene, view, settings, host);
    // Nothing has been written to out yet, so a failed load leaves no partial JSON behind.
    if (result == SceneLoadResult::Missing || result == SceneLoadResult::Unreadable) {
        err << "kuvtool info: " << (result == SceneLoadResult::Missing ? "no such file: " : "cannot read ")
            << displayText(request.file) << '\n';
        return 1;
    }

    out << "{\"file\": " << jsonString(request.file) << ", \"objects\": " << scene.objectCount
        << ", \"points\": " << scene.pointCount << ", \"lines\": " << scene.lineCount
        << ", \"planes\": " << scene.planeCount << ", \"plotPoints\": " << scene.plotPointCount
        << ", \"maxLinePoints\": " << scene.maxLinePoints << ", \"showPlanes\": " << jsonBool(scene.showPlanes)
        << ", \"findKeyword\": " << jsonString(scene.findKeyword) << ", \"presets\": [";
    for (std::size_t i = 0; i < scene.presets.size(); ++i)
        out << (i ? ", " : "") << jsonString(scene.presets[i]);
    out << "], \"messages\": [";
    for (std::size_t i = 0; i < host.messages.size(); ++i)
        out << (i ? ", " : "") << "{\"title\": " << jsonString(host.messages[i].title)
            << ", \"text\": " << jsonString(host.messages[i].text) << '}';
    out << ']';
    if (request.geometry)
        writeGeometry(out, scene);
    out << "}\n";
    return 0;
}

} // namespace kuvix::tool
