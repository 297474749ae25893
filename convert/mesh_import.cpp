#include "convert/mesh_import.h"

#include "convert/binary_stl_read.h"
#include "convert/import_failure.h"
#include "convert/import_start.h"
#include "convert/load_rule.h"
#include "convert/mesh_formats.h"
#include "convert/model_library_read.h"
#include "convert/point_joiner.h"
#include "core/model/line_store.h"
#include "core/messages/messages.h"
#include "core/settings/options.h"
#include "core/messages/read_failure.h"
#include "core/model/syntax_analysis.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>

namespace kuvix {

namespace {

// The most nodes a model's tree may have: far more than any model shows, few enough that a
// tree made up by a hostile file cannot keep the walk busy.
constexpr std::size_t nodeLimit = 10'000'000;

// A matrix in double precision: the product of the node transforms from the root down.
struct Placement {
    std::array<double, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}; // rows of three factors and an offset
    bool identity = true;
};

Placement placementOf(const aiMatrix4x4& matrix)
{
    Placement placement;
    placement.m = {matrix.a1, matrix.a2, matrix.a3, matrix.a4, matrix.b1, matrix.b2,
                   matrix.b3, matrix.b4, matrix.c1, matrix.c2, matrix.c3, matrix.c4};
    placement.identity = matrix.IsIdentity();
    return placement;
}

Placement combined(const Placement& outer, const Placement& inner)
{
    if (inner.identity)
        return outer;
    if (outer.identity)
        return inner;
    Placement result;
    result.identity = false;
    for (int row = 0; row < 3; ++row) {
        const double* a = &outer.m[std::size_t(row) * 4];
        for (int column = 0; column < 4; ++column) {
            double sum = column == 3 ? a[3] : 0;
            for (int k = 0; k < 3; ++k)
                sum += a[k] * inner.m[std::size_t(k) * 4 + std::size_t(column)];
            result.m[std::size_t(row) * 4 + std::size_t(column)] = sum;
        }
    }
    return result;
}

// One mesh where a node shows it.
struct Instance {
    const aiMesh* mesh = nullptr;
    Placement placement;
    std::string name;
};

std::string textOf(const aiString& text)
{
    return std::string(text.C_Str(), std::min<std::size_t>(text.length, std::strlen(text.C_Str())));
}

// Every mesh as often as the nodes show it, in the order of a walk of the tree from the
// root (a node before its children, children in order). The walk keeps its own stack, so
// a deep tree cannot exhaust the program's.
std::vector<Instance> instancesOf(const aiScene& model)
{
    std::vector<Instance> instances;
    struct Visit {
        const aiNode* node;
        Placement placement;
    };
    std::vector<Visit> stack;
    if (model.mRootNode)
        stack.push_back({model.mRootNode, placementOf(model.mRootNode->mTransformation)});
    std::size_t visited = 0;
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        if (++visited > nodeLimit)
            throw ImportFailure("Zu viele Knoten im Modell", "Too many nodes in the model");
        const aiNode& node = *visit.node;
        for (unsigned k = 0; k < node.mNumMeshes; ++k) {
            const unsigned index = node.mMeshes[k];
            if (index >= model.mNumMeshes || !model.mMeshes[index])
                throw ImportFailure("Knoten nennt Netz " + std::to_string(index) + ", das es nicht gibt",
                                    "A node names mesh " + std::to_string(index) + ", which does not exist");
            const aiMesh* mesh = model.mMeshes[index];
            std::string name = textOf(mesh->mName);
            if (name.empty())
                name = textOf(node.mName);
            instances.push_back({mesh, visit.placement, std::move(name)});
        }
        for (unsigned k = node.mNumChildren; k-- > 0;)
            if (node.mChildren && node.mChildren[k])
                stack.push_back({node.mChildren[k],
                                 combined(visit.placement, placementOf(node.mChildren[k]->mTransformation))});
    }
    // A model without a tree still shows its meshes, each once where it stands.
    if (!model.mRootNode)
        for (unsigned index = 0; index < model.mNumMeshes; ++index)
            if (model.mMeshes[index])
                instances.push_back({model.mMeshes[index], Placement{}, textOf(model.mMeshes[index]->mName)});
    for (std::size_t k = 0; k < instances.size(); ++k)
        if (instances[k].name.empty())
            instances[k].name = "Mesh" + std::to_string(k + 1);
    return instances;
}

// Whether a face of this mesh is drawn as a polyline: a line primitive, or any face of a
// mesh that holds lines and no faces of three or more points.
bool isPolyline(const aiMesh& mesh, unsigned indices)
{
    if (indices == 2)
        return true;
    const unsigned areas = aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON;
    return (mesh.mPrimitiveTypes & aiPrimitiveType_LINE) != 0 && (mesh.mPrimitiveTypes & areas) == 0;
}

gdi::Colour colourByte(const aiColor4D& colour)
{
    const auto byte = [](float value) {
        if (!(value > 0))
            return std::uint8_t(0);
        return value >= 1 ? std::uint8_t(255) : std::uint8_t(std::lround(value * 255.0f));
    };
    return {byte(colour.r), byte(colour.g), byte(colour.b)};
}

// The colour of the planes of a mesh: its material's diffuse colour. The library gives
// models without materials a default one, whose colour is not the model's: that counts as
// none, as does a material without a diffuse colour. The default is named after the
// library's default (with a prefix in some formats); PLY and OFF, which have no materials,
// get a nameless one.
std::optional<gdi::Colour> materialColour(const aiScene& model, const aiMesh& mesh, bool formatHasMaterials)
{
    if (!formatHasMaterials)
        return std::nullopt;
    if (mesh.mMaterialIndex >= model.mNumMaterials || !model.mMaterials || !model.mMaterials[mesh.mMaterialIndex])
        return std::nullopt;
    const aiMaterial& material = *model.mMaterials[mesh.mMaterialIndex];
    aiString nameText;
    const std::string name =
        material.Get(AI_MATKEY_NAME, nameText) == aiReturn_SUCCESS ? textOf(nameText) : std::string();
    if (name.ends_with(AI_DEFAULT_MATERIAL_NAME))
        return std::nullopt;
    aiColor4D diffuse;
    if (material.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) != aiReturn_SUCCESS)
        return std::nullopt;
    return colourByte(diffuse);
}

struct MeshCounts {
    std::int64_t lines = 0;
    std::int64_t planes = 0;
    std::int64_t longest = 0;      // the most points of one face or line
    std::int64_t pointNumbers = 0; // what all rows hold, closing points included
};

// One entry a mesh gives: faces first..last of it. A face of three or more points is a
// plane; a line primitive is a polyline, and so is a run of segments each of which begins
// where the one before ended, up to `longest` points: formats that store polylines as
// segments (OBJ among them) give their polylines back whole.
struct MeshEntry {
    unsigned first = 0;
    unsigned last = 0;
    bool plane = false;
    std::int64_t points = 0; // its points, without the closing point of a plane
};

template<class Visit>
void forEachEntry(const aiMesh& mesh, const std::vector<std::int32_t>& numbers, std::int64_t longest, Visit visit)
{
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        const unsigned n = face.mNumIndices;
        if (n < 2)
            continue;
        if (!isPolyline(mesh, n)) {
            visit(MeshEntry{f, f, true, n});
            continue;
        }
        MeshEntry entry{f, f, false, n};
        if (n == 2)
            while (entry.last + 1 < mesh.mNumFaces && entry.points < longest) {
                const aiFace& next = mesh.mFaces[entry.last + 1];
                const aiFace& previous = mesh.mFaces[entry.last];
                if (next.mNumIndices != 2 ||
                    numbers[next.mIndices[0]] != numbers[previous.mIndices[previous.mNumIndices - 1]])
                    break;
                ++entry.last;
                ++entry.points;
            }
        visit(entry);
        f = entry.last;
    }
}

// Every index of every face names a vertex of its mesh.
void checkIndices(const Instance& instance)
{
    const aiMesh& mesh = *instance.mesh;
    if (mesh.mNumFaces > 0 && !mesh.mFaces)
        throw ImportFailure("Netz \"" + displayText(instance.name) + "\" ohne Flächen",
                            "Mesh \"" + displayText(instance.name) + "\" without its faces");
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices > 0 && !face.mIndices)
            throw ImportFailure("Netz \"" + displayText(instance.name) + "\" ohne Flächen",
                                "Mesh \"" + displayText(instance.name) + "\" without its faces");
        for (unsigned j = 0; j < face.mNumIndices; ++j)
            if (face.mIndices[j] >= mesh.mNumVertices)
                throw ImportFailure("Punktindex " + std::to_string(face.mIndices[j]) + " in Netz \"" +
                                        displayText(instance.name) + "\" außerhalb der Tabellen",
                                    "Point index " + std::to_string(face.mIndices[j]) + " in mesh \"" +
                                        displayText(instance.name) + "\" outside the tables");
    }
}

// Joins count vertices (vertexAt(j) gives vertex j, with x, y and z as the model stores
// them), placed as given, into the joiner's points: numbers[j] becomes vertex j's point
// number. Points beyond the limits are refused as they are made.
template<class VertexAt>
void joinVertices(PointJoiner& joiner, unsigned count, VertexAt vertexAt, const Placement& placement,
                  std::int32_t* numbers, const Scene& scene, const ReadLimits& limits)
{
    const std::int64_t pointLimit = limits.points - scene.pointReserve;
    const std::array<double, 12>& m = placement.m;
    // In blocks: the positions of a block are placed and hashed and their slots announced
    // before the first of them is joined, so the joiner's waits for memory overlap instead
    // of following one another.
    constexpr unsigned block = 32;
    std::array<double, block * 3> placed;
    std::array<std::uint64_t, block> hashes;
    for (unsigned start = 0; start < count; start += block) {
        const unsigned size = std::min(block, count - start);
        for (unsigned j = 0; j < size; ++j) {
            const auto vertex = vertexAt(start + j);
            double x = vertex.x, y = vertex.y, z = vertex.z;
            if (!placement.identity) {
                const double px = x, py = y, pz = z;
                x = m[0] * px + m[1] * py + m[2] * pz + m[3];
                y = m[4] * px + m[5] * py + m[6] * pz + m[7];
                z = m[8] * px + m[9] * py + m[10] * pz + m[11];
            }
            // Such a point can be neither shown nor written back.
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
                throw ImportFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
            x = PointJoiner::normalised(x);
            y = PointJoiner::normalised(y);
            z = PointJoiner::normalised(z);
            placed[j * 3] = x;
            placed[j * 3 + 1] = y;
            placed[j * 3 + 2] = z;
            hashes[j] = PointJoiner::hashOf(x, y, z);
            joiner.prefetch(hashes[j]);
        }
        for (unsigned j = 0; j < size; ++j) {
            const std::int32_t number = joiner.join(placed[j * 3], placed[j * 3 + 1], placed[j * 3 + 2], hashes[j]);
            numbers[start + j] = number;
            if (number > pointLimit)
                checkTableSizes({std::int64_t(number) + scene.pointReserve, 0, 0}, limits);
        }
    }
}

// The scene's points, from the joiner's positions; the joiner is given up.
void storePoints(Scene& scene, std::unique_ptr<PointJoiner>& joiner)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const std::array<double, 3>& position = joiner->positions[std::size_t(i)];
        Point3& point = scene.points[std::size_t(i)];
        point.x = position[0];
        point.y = position[1];
        point.z = position[2];
    }
    joiner.reset();
}

class MeshImport {
public:
    MeshImport(const aiScene& model, Scene& scene, const Settings& settings, Host& host, const ReadLimits& limits,
               bool formatHasMaterials)
        : model(model), scene(scene), settings(settings), host(host), limits(limits),
          formatHasMaterials(formatHasMaterials), instances(instancesOf(model))
    {
    }

    void load(const std::string& shownPath)
    {
        for (const Instance& instance : instances)
            checkIndices(instance);
        // The points are checked against the limits as they are joined, the lines and their
        // points before the tables are made.
        joinPoints();
        MeshCounts counts;
        for (std::size_t k = 0; k < instances.size(); ++k)
            forEachEntry(*instances[k].mesh, pointsOf[k], scene.maxLinePoints, [&](const MeshEntry& entry) {
                ++counts.lines;
                counts.planes += entry.plane ? 1 : 0;
                counts.longest = std::max(counts.longest, entry.points);
                counts.pointNumbers += entry.plane ? entry.points + 1 : entry.points;
            });
        const std::int64_t points = std::int64_t(joiner->positions.size()) - 1;
        checkTableSizes(
            {points + scene.pointReserve, counts.lines + scene.lineReserve, counts.longest, counts.pointNumbers}, limits);
        if (counts.lines == 0)
            throw ImportFailure("Datei " + shownPath + " nicht lesbar (keine Flächen oder Linien)",
                                "Cannot read " + shownPath + " (no faces or lines)");

        scene.pointCount = std::int32_t(joiner->positions.size() - 1);
        scene.lineCount = std::int32_t(counts.lines);
        scene.maxLinePoints = std::max<std::int32_t>(scene.maxLinePoints, std::int32_t(counts.longest));
        allocate(scene);
        storePoints(scene, joiner);
        reserveLineStore(scene, std::size_t(counts.pointNumbers));
        std::size_t labelBytes = 0;
        for (const Instance& instance : instances)
            labelBytes += std::size_t(instance.mesh->mNumFaces) * (instance.name.size() + 1);
        scene.lineLabels.reserveText(labelBytes);
        scene.lineCount = 0;
        scene.planeCount = 0;
        scene.objectCount = 0;
        for (std::size_t k = 0; k < instances.size(); ++k)
            storeLines(k);
    }

private:
    void progress(const std::string& german, const std::string& english)
    {
        host.setProgressText(settings.language() == Language::German ? german : english);
    }

    void joinPoints()
    {
        std::size_t vertices = 0;
        for (const Instance& instance : instances)
            vertices += instance.mesh->mNumVertices;
        joiner = std::make_unique<PointJoiner>(vertices);
        pointsOf.resize(instances.size());
        for (std::size_t k = 0; k < instances.size(); ++k) {
            const Instance& instance = instances[k];
            const aiMesh& mesh = *instance.mesh;
            if (mesh.mNumVertices > 0 && !mesh.mVertices)
                throw ImportFailure("Netz \"" + displayText(instance.name) + "\" ohne Punkte",
                                    "Mesh \"" + displayText(instance.name) + "\" without its vertices");
            std::vector<std::int32_t>& numbers = pointsOf[k];
            numbers.resize(mesh.mNumVertices);
            joinVertices(
                *joiner, mesh.mNumVertices, [&mesh](unsigned j) { return mesh.mVertices[j]; }, instance.placement,
                numbers.data(), scene, limits);
        }
    }

    void storeLines(std::size_t k)
    {
        const Instance& instance = instances[k];
        const aiMesh& mesh = *instance.mesh;
        const std::string shown = displayText(instance.name);
        const std::string number = std::to_string(k + 1);
        const std::string total = std::to_string(instances.size());
        progress("Lade Objekt " + number + " von " + total + ": \r\n" + shown,
                 "Load object " + number + " of " + total + ": \r\n" + shown);
        ++scene.objectCount;
        const gdi::Colour colour = materialColour(model, mesh, formatHasMaterials).value_or(meshPlaneColour);
        const std::vector<std::int32_t>& numbers = pointsOf[k];
        const std::string label = instance.name + "/";
        forEachEntry(mesh, numbers, scene.maxLinePoints, [&](const MeshEntry& run) {
            const std::int32_t line = ++scene.lineCount;
            LineEntry& entry = scene.lines[std::size_t(line)];
            std::int32_t* row = reserveLine(scene, line, std::int32_t(run.plane ? run.points + 1 : run.points));
            const aiFace& face = mesh.mFaces[run.first];
            std::int32_t at = 0;
            for (unsigned j = 0; j < face.mNumIndices; ++j)
                row[++at] = numbers[face.mIndices[j]];
            // The segments after the first add their end points.
            for (unsigned f = run.first + 1; f <= run.last; ++f)
                row[++at] = numbers[mesh.mFaces[f].mIndices[1]];
            entry.count = at;
            if (run.plane) {
                entry.isPlane = true;
                entry.red = colour.red;
                entry.green = colour.green;
                entry.blue = colour.blue;
                ++scene.planeCount;
                // A ring is closed by its first point, as the reader closes a plane.
                if (row[at] != row[1])
                    row[++entry.count] = row[1];
            }
            scene.lineLabels.set(std::size_t(line), label);
        });
    }

    const aiScene& model;
    Scene& scene;
    const Settings& settings;
    Host& host;
    const ReadLimits& limits;
    bool formatHasMaterials;
    std::vector<Instance> instances;
    std::unique_ptr<PointJoiner> joiner;
    std::vector<std::vector<std::int32_t>> pointsOf; // point numbers of each instance's vertices
};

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
            // The importer, and with it the model, is given up before the analysis.
            std::shared_ptr<LibraryRead> read = readModel(path, readTime.value_or(allowedReadTime(path)), fileLimit);
            const aiScene* model = read->model;
            const bool formatHasMaterials = !hasEnding(path, ".ply") && !hasEnding(path, ".off");
            MeshImport import(*model, scene, settings, host, limits, formatHasMaterials);
            import.load(displayText(path));
            releaseInBackground(std::move(read));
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
