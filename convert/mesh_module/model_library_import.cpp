// The model library's reading of a model file into the scene: the one part of the mesh
// import that needs the library, built into the module the programs open at their first
// mesh import (convert/mesh_module_entry.h).
#include "convert/import_failure.h"
#include "convert/mesh_import.h"
#include "convert/mesh_module/model_library_read.h"
#include "convert/mesh_module_entry.h"
#include "convert/mesh_vertices.h"
#include "core/model/line_store.h"
#include "core/settings/options.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>

namespace kuvix {

namespace {

// The most nodes a model's tree may have: far more than any model shows, few enough that a
// tree made up by a hostile file cannot keep the walk busy.
constexpr std::size_t nodeLimit = 10'000'000;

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

} // namespace

} // namespace kuvix

// Only these two are seen from outside the module (convert/mesh_module/exported.map).
extern "C" __attribute__((visibility("default"))) void kuvixMeshModuleSizes(kuvix::MeshModuleSizes& sizes)
{
    sizes = kuvix::MeshModuleSizes{};
}

extern "C" __attribute__((visibility("default"))) void kuvixMeshModuleRead(const kuvix::MeshModuleRead& request)
{
    using namespace kuvix;
    const std::uint64_t fileLimit = std::uint64_t(std::max<std::int64_t>(0, request.limits.fileBytes));
    // The importer, and with it the model, is given up before the analysis.
    std::shared_ptr<LibraryRead> read = readModel(request.path, request.allowed, fileLimit);
    MeshImport import(*read->model, request.scene, request.settings, request.host, request.limits,
                      request.formatHasMaterials);
    import.load(displayText(request.path));
    releaseInBackground(std::move(read));
}
