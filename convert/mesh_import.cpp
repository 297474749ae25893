#include "convert/mesh_import.h"

#include "convert/binary_stl_read.h"
#include "convert/import_failure.h"
#include "convert/import_start.h"
#include "convert/load_rule.h"
#include "convert/mesh_formats.h"
#include "convert/mesh_module.h"
#include "convert/mesh_vertices.h"
#include "core/model/line_store.h"
#include "core/messages/messages.h"
#include "core/settings/options.h"
#include "core/messages/read_failure.h"
#include "core/model/syntax_analysis.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>

namespace kuvix {

namespace {

// The name of the one object of a binary STL, as the library's reading gives it: the file
// has no names, the library puts its mesh into a nameless node, and a mesh without a name
// is named after its place among the instances. The labels are the same whichever reads
// the file.
const std::string binaryStlName = "Mesh1";

struct StlCorner {
    float x, y, z;
};

// A binary STL read by the suite itself, into the scene the model library's reading gives:
// one object of one plane per triangle, its corners joined in file order as the library's
// vertices are, coordinates as 32-bit floats as the library reads them, planes in
// meshPlaneColour (the library gives the file only its default material, even when the
// header names a colour).
void loadBinaryStl(const BinaryStlFile& stl, Scene& scene, const Settings& settings, Host& host,
                   const ReadLimits& limits, const std::string& shownPath)
{
    const std::uint32_t triangles = stl.triangles;
    const std::size_t vertices = std::size_t(triangles) * 3;
    // The library holds a mesh's vertex count in 32 bits; a file of more corners than that
    // is beyond any limit of the tables too.
    if (vertices > std::numeric_limits<unsigned>::max())
        checkTableSizes({std::int64_t(vertices), std::int64_t(triangles), 3}, limits);
    auto joiner = std::make_unique<PointJoiner>(vertices);
    // Every number is written by the join before it is read: the table is not cleared first.
    const std::unique_ptr<std::int32_t[]> numbers(new std::int32_t[vertices]);
    std::size_t joined = 0;
    readBinaryStlRecords(stl, shownPath, [&](const unsigned char* records, std::uint32_t count) {
        // A record is the normal, the three corners, and a word of attributes.
        const auto corner = [records](unsigned j) {
            StlCorner c;
            std::memcpy(&c, records + std::size_t(j / 3) * binaryStlRecordBytes + 12 + (j % 3) * 12, sizeof c);
            return c;
        };
        joinVertices(*joiner, count * 3, corner, Placement{}, numbers.get() + joined, scene, limits);
        joined += std::size_t(count) * 3;
    });
    const std::int64_t points = std::int64_t(joiner->positions.size()) - 1;
    const std::int64_t pointNumbers = std::int64_t(triangles) * 4;
    checkTableSizes({points + scene.pointReserve, std::int64_t(triangles) + scene.lineReserve, 3, pointNumbers},
                    limits);

    scene.pointCount = std::int32_t(points);
    scene.lineCount = std::int32_t(triangles);
    scene.maxLinePoints = std::max<std::int32_t>(scene.maxLinePoints, 3);
    allocate(scene);
    storePoints(scene, joiner);
    reserveLineStore(scene, std::size_t(pointNumbers));
    scene.lineLabels.reserveText(std::size_t(triangles) * (binaryStlName.size() + 1));
    const std::string shown = displayText(binaryStlName);
    host.setProgressText(settings.language() == Language::German ? "Lade Objekt 1 von 1: \r\n" + shown
                                                                 : "Load object 1 of 1: \r\n" + shown);
    scene.objectCount = 1;
    scene.planeCount = std::int32_t(triangles);
    const std::string label = binaryStlName + "/";
    for (std::int32_t line = 1; line <= std::int32_t(triangles); ++line) {
        LineEntry& entry = scene.lines[std::size_t(line)];
        std::int32_t* row = reserveLine(scene, line, 4);
        const std::int32_t* corners = &numbers[std::size_t(line - 1) * 3];
        row[1] = corners[0];
        row[2] = corners[1];
        row[3] = corners[2];
        entry.count = 3;
        entry.isPlane = true;
        entry.red = meshPlaneColour.red;
        entry.green = meshPlaneColour.green;
        entry.blue = meshPlaneColour.blue;
        // A ring is closed by its first point, as the reader closes a plane.
        if (row[3] != row[1])
            row[++entry.count] = row[1];
        scene.lineLabels.set(std::size_t(line), label);
    }
}

std::string fileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

ImportResult importMesh(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                        int bufferWidth, int bufferHeight, const ReadLimits& limits,
                        std::optional<std::chrono::milliseconds> readTime, BinaryStlReader stlReader)
{
    if (path.empty())
        path = chooseFileToLoad(host, settings.language(), GemFilter::Without, {meshFilter(settings.language())});
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error))
        return ImportResult::NothingDone;

    settings.currentFileName = path;
    const bool german = settings.language() == Language::German;
    host.setHourglass(true);
    resetCounts(scene);
    // A model has no saved views: those of the file read before must not apply to it.
    scene.presets.clear();
    scene.findKeyword.clear();
    host.openProgress((german ? "Lade 3D-Modell: " : "Load 3-D model: ") + displayText(fileNameOf(path)));
    host.setProgressText(german ? "Laden..." : "Loading...");
    bool progressOpen = true;
    ImportResult result = ImportResult::Imported;
    try {
        const std::uint64_t fileLimit = std::uint64_t(std::max<std::int64_t>(0, limits.fileBytes));
        std::optional<BinaryStlFile> stl;
        if (stlReader == BinaryStlReader::Own && hasEnding(path, ".stl"))
            stl = openBinaryStl(path, fileLimit);
        if (stl) {
            loadBinaryStl(*stl, scene, settings, host, limits, displayText(path));
            stl.reset();
        } else {
            const bool formatHasMaterials = !hasEnding(path, ".ply") && !hasEnding(path, ".off");
            readThroughMeshModule(
                {path, scene, settings, host, limits, readTime.value_or(allowedReadTime(path)), formatHasMaterials});
        }
        host.closeProgress();
        progressOpen = false;

        optimiseLines(scene, host, settings.language());
        if (scene.pointCount == 0 || scene.lineCount == 0) {
            const std::string shown = displayText(path);
            throw ImportFailure("Datei " + shown + " nicht lesbar (keine Flächen oder Linien)",
                                "Cannot read " + shown + " (no faces or lines)");
        }
        fitView(view, scene, bufferWidth, bufferHeight);
        if (scene.planeCount > 0) {
            scene.showPlanes = true;
            settings.optionFlags |= option::planes;
        }
        const std::string objects = std::to_string(scene.objectCount);
        const std::string lines = std::to_string(scene.lineCount);
        const std::string points = std::to_string(scene.pointCount);
        showNotice(host, settings.language(),
                   Notice{"3D-Modell geladen mit " + objects + " Objekten, " + lines + " Linien und " + points +
                              " Punkten.",
                          "Info",
                          "3-D model contains " + objects + " objects, " + lines + " lines and " + points +
                              " points.",
                          "Info"});
        view.alphaDeg = 0;
        view.betaDeg = 180;
        view.gammaDeg = 0;
    } catch (const std::exception& caught) {
        if (progressOpen)
            host.closeProgress();
        std::string germanText = caught.what();
        std::string englishText = caught.what();
        if (const ImportFailure* failure = dynamic_cast<const ImportFailure*>(&caught)) {
            germanText = failure->german;
            englishText = failure->english;
        } else if (const ReadFailure* failure = dynamic_cast<const ReadFailure*>(&caught)) {
            germanText = failure->german();
            englishText = failure->english();
        } else if (dynamic_cast<const std::bad_alloc*>(&caught) || dynamic_cast<const std::length_error*>(&caught)) {
            germanText = "Nicht genug Speicher";
            englishText = "Not enough memory";
        }
        showNotice(host, settings.language(),
                   Notice{germanText + ". 3D-Modell?", "Fehler", englishText + ". 3-D model?", "Error"});
        resetCounts(scene);
        buildStartObject(scene, view, bufferWidth, bufferHeight);
        view.alphaDeg = 0;
        view.betaDeg = 180;
        view.gammaDeg = 0;
        result = ImportResult::StartObject;
    }
    host.setHourglass(false);
    return result;
}

} // namespace kuvix
