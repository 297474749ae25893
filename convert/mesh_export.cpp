/*
 * Turns a scene into the bytes of an OBJ, MTL, binary STL or ASCII PLY file and writes them out.
 * writeMeshFile picks the format from the path's ending, has a builder make the whole file in
 * memory and hands the result to the atomic writer. The builders take the scene as const and walk
 * its tables from index 1. They share storedCount, so a ring loses its closing point in the same
 * way in all the model formats, and objText and mtlText share materialName, so the names in the
 * two files match.
 */
#include "convert/mesh_export.h"

#include "convert/load_rule.h"
#include "platform/file/atomic_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

namespace kuvix {

namespace {

// With no format given, to_chars writes the shortest text that reads back to the same double,
// whatever the locale. That takes at most 24 characters, so the 32 bytes suffice and the result's
// error code need not be looked at.
void appendNumber(std::string& out, double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// An int64 has at most 20 characters with its sign, so 24 bytes hold any value.
void appendWhole(std::string& out, std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// The positions of an entry that a model stores: a plane's ring without the closing point
// (the formats close faces themselves), a polyline as it is.
std::int32_t storedCount(const Scene& scene, std::int32_t line)
{
    const LineEntry& entry = scene.lines[std::size_t(line)];
    const std::int32_t* points = scene.pointList(line);
    // Point lists count from 1. The ring 5 6 7 5 has count 4 and points[4] == points[1], so 3 are
    // stored. Without count > 1, a plane of one point would be compared with itself and come out
    // empty.
    if (entry.isPlane && entry.count > 1 && points[entry.count] == points[1])
        return entry.count - 1;
    return entry.count;
}

// The object an entry belongs to: the part of its label before "/", or the whole label;
// model names end at blanks, so blanks and control characters become "_".
std::string objectNameOf(const Scene& scene, std::int32_t line)
{
    std::string_view label = scene.lineLabel(line);
    // Without a "/" find gives npos, and substr then keeps the whole label. "Mesh1/" gives
    // "Mesh1", while "/a" gives an empty name, which the return replaces.
    label = label.substr(0, label.find('/'));
    std::string name(label);
    // The cast matters where char is signed: the bytes of a UTF-8 letter from 0x80 up would be
    // negative, count as below the blank and be replaced.
    for (char& c : name)
        if (std::uint8_t(c) <= ' ')
            c = '_';
    return name.empty() ? std::string("Kuvix") : name;
}

// The name is made from the colour alone, so equal colours share one material: 192, 192, 192 gives
// "cC0C0C0".
std::string materialName(const LineEntry& entry)
{
    char text[16];
    std::snprintf(text, sizeof text, "c%02X%02X%02X", entry.red, entry.green, entry.blue);
    return text;
}

void appendFloat(std::string& out, float value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    // STL is little-endian, as this machine is.
    static_assert(std::endian::native == std::endian::little);
    out.append(bytes, 4);
}

} // namespace

std::optional<MeshFormat> meshFormatFor(std::string_view name)
{
    // Each ending is four characters with its dot, so a bare ".obj" asks for no format.
    if (name.size() <= 4)
        return std::nullopt;
    if (hasEnding(name, ".obj"))
        return MeshFormat::Obj;
    if (hasEnding(name, ".stl"))
        return MeshFormat::Stl;
    if (hasEnding(name, ".ply"))
        return MeshFormat::Ply;
    return std::nullopt;
}

std::string objText(const Scene& scene, std::string_view materialLibrary)
{
    std::string out = "# Kuvix! scene: " + std::to_string(scene.pointCount) + " points, " +
                      std::to_string(scene.lineCount) + " lines\n";
    // writeMeshFile tests the same condition before it writes the library. Change both together,
    // or the OBJ would name a library that was not written, or leave out one that was. Entry 0 is
    // skipped, since entries count from 1.
    if (scene.planeCount > 0 || std::any_of(scene.lines.begin() + 1, scene.lines.begin() + 1 + scene.lineCount,
                                            [](const LineEntry& entry) { return entry.isPlane; }))
        out += "mtllib " + std::string(materialLibrary) + "\n";
    // A rough guess per line that only saves reallocations; longer lines still fit, as the string
    // grows.
    out.reserve(out.size() + std::size_t(scene.pointCount) * 40 + std::size_t(scene.lineCount) * 30);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        out += "v ";
        appendNumber(out, point.x);
        out += ' ';
        appendNumber(out, point.y);
        out += ' ';
        appendNumber(out, point.z);
        out += '\n';
    }
    std::vector<bool> used(std::size_t(scene.pointCount) + 1, false);
    std::string object;
    std::string material;
    std::int32_t lastEnd = 0; // the last point of the polyline just written, 0 after anything else
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        const std::int32_t count = storedCount(scene, k);
        // An empty entry leaves object, material and lastEnd alone, so the polylines before and
        // after it still count as neighbours.
        if (count < 1)
            continue;
        const std::string name = objectNameOf(scene, k);
        // The comparison is with the entry before, so a name that comes back after another object
        // gets a second "o" line. As objectNameOf never returns an empty name, the first entry
        // written always opens an object.
        if (name != object) {
            object = name;
            out += "o " + object + "\n";
            // Forgetting the material makes the first plane of the new object name it again, even
            // when the colour is unchanged.
            material.clear();
            lastEnd = 0;
        }
        if (entry.isPlane) {
            const std::string colour = materialName(entry);
            if (colour != material) {
                material = colour;
                out += "usemtl " + material + "\n";
            }
        }
        const std::int32_t* points = scene.pointList(k);
        // Readers keep a line as its segments; the mesh import joins a run of segments that
        // continue one another into one polyline. A point element between two polylines of
        // which the second begins where the first ended keeps them two.
        if (!entry.isPlane && count > 1 && lastEnd != 0 && points[1] == lastEnd) {
            // Within one object, the polylines 1 2 3 and 3 4 go out as "l 1 2 3", "p 3", "l 3 4".
            out += "p ";
            appendWhole(out, lastEnd);
            out += '\n';
        }
        // 0 can stand for "nothing to continue", because point numbers begin at 1.
        lastEnd = entry.isPlane || count < 2 ? 0 : points[count];
        // A polyline of one point is a point of the model.
        out += entry.isPlane ? "f" : count == 1 ? "p" : "l";
        for (std::int32_t j = 1; j <= count; ++j) {
            const std::int32_t number = points[j];
            out += ' ';
            appendWhole(out, number);
            if (number >= 1 && number <= scene.pointCount)
                used[std::size_t(number)] = true;
        }
        out += '\n';
    }
    // The "o Points" header waits for the first unused point, so a scene whose points all lie on
    // entries gets no empty object.
    bool loose = false;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (!used[std::size_t(i)]) {
            if (!loose) {
                out += "o Points\n";
                loose = true;
            }
            out += "p ";
            appendWhole(out, i);
            out += '\n';
        }
    return out;
}

std::string mtlText(const Scene& scene)
{
    // Keyed by name, the map keeps one material per colour and lists them sorted, whatever the
    // order of the planes.
    std::map<std::string, std::array<int, 3>> materials;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        if (entry.isPlane)
            materials.emplace(materialName(entry), std::array<int, 3>{entry.red, entry.green, entry.blue});
    }
    std::string out = "# Kuvix! plane colours\n";
    for (const auto& [name, colour] : materials) {
        char line[96];
        std::snprintf(line, sizeof line, "newmtl %s\nKd %.6f %.6f %.6f\n", name.c_str(), colour[0] / 255.0,
                      colour[1] / 255.0, colour[2] / 255.0);
        out += line;
    }
    return out;
}

std::string stlBytes(const Scene& scene)
{
    // The triangle count stands before the records, so it needs a pass of its own. A ring of n
    // points gives n - 2 triangles, which must match the loop that writes them: 4 points give 2,
    // fewer than 3 give none.
    std::uint64_t triangles = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        if (scene.lines[std::size_t(k)].isPlane)
            triangles += std::uint64_t(std::max(0, storedCount(scene, k) - 2));
    // The header is 80 bytes, padded with zeros. The title must not begin with "solid", by which
    // many readers recognise an ASCII STL.
    std::string out(80, '\0');
    const char title[] = "Kuvix! scene";
    std::memcpy(out.data(), title, sizeof title - 1);
    const std::uint32_t count = std::uint32_t(triangles);
    out.append(reinterpret_cast<const char*>(&count), 4);
    // A record is twelve 4-byte floats and 2 attribute bytes, 50 in all; two triangles make a file
    // of 80 + 4 + 100 = 184 bytes.
    out.reserve(out.size() + std::size_t(triangles) * 50);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (!scene.lines[std::size_t(k)].isPlane)
            continue;
        const std::int32_t n = storedCount(scene, k);
        const std::int32_t* points = scene.pointList(k);
        // A number outside the table falls back to slot 0, which keeps the lookup in range and the
        // number of records equal to the count in the header.
        const auto at = [&](std::int32_t position) -> const Point3& {
            const std::int32_t number = points[position];
            return scene.points[std::size_t(number >= 1 && number <= scene.pointCount ? number : 0)];
        };
        // The fan of the ring 1 2 3 4 is 1 2 3 and 1 3 4.
        for (std::int32_t j = 2; j + 1 <= n; ++j) {
            const Point3& a = at(1);
            const Point3& b = at(j);
            const Point3& c = at(j + 1);
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            // The cross product of the two edges from a, so the normal follows the order of the
            // corners by the right-hand rule. It is worked out in doubles, before the corners are
            // narrowed to float.
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Corners on one line give length 0, and overflowing or NaN coordinates a length that
            // is not finite; dividing by these would put NaN into the file, so the normal becomes
            // zero.
            if (length > 0 && std::isfinite(length)) {
                nx /= length;
                ny /= length;
                nz /= length;
            } else {
                nx = ny = nz = 0;
            }
            for (const double value : {nx, ny, nz, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z})
                appendFloat(out, float(value));
            out.append(2, '\0');
        }
    }
    return out;
}

std::string plyText(const Scene& scene)
{
    // The header states the counts and the type of the list length before any data, so both are
    // gathered first. One ring of more than 255 points switches the length to int for all faces.
    std::int64_t faces = 0, edges = 0;
    std::int32_t longest = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::int32_t n = storedCount(scene, k);
        if (scene.lines[std::size_t(k)].isPlane) {
            ++faces;
            longest = std::max(longest, n);
        } else {
            // A polyline of 4 points has 3 edges; one of a single point or none adds nothing, just
            // as the edge loop below writes nothing for it.
            edges += std::max(0, n - 1);
        }
    }
    // The data carries no marks of its own: the three loops below must write vertices, faces and
    // edges in the order and number declared here.
    std::string out = "ply\nformat ascii 1.0\ncomment Kuvix! scene\nelement vertex " + std::to_string(scene.pointCount) +
                      "\nproperty double x\nproperty double y\nproperty double z\nelement face " +
                      std::to_string(faces) + "\nproperty list " + (longest <= 255 ? "uchar" : "int") +
                      " int vertex_indices\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
                      "element edge " + std::to_string(edges) +
                      "\nproperty int vertex1\nproperty int vertex2\nend_header\n";
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        appendNumber(out, point.x);
        out += ' ';
        appendNumber(out, point.y);
        out += ' ';
        appendNumber(out, point.z);
        out += '\n';
    }
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        if (!entry.isPlane)
            continue;
        const std::int32_t n = storedCount(scene, k);
        const std::int32_t* points = scene.pointList(k);
        appendWhole(out, n);
        for (std::int32_t j = 1; j <= n; ++j) {
            out += ' ';
            // PLY counts vertices from 0, the scene from 1.
            appendWhole(out, std::int64_t(points[j]) - 1);
        }
        out += ' ' + std::to_string(entry.red) + ' ' + std::to_string(entry.green) + ' ' + std::to_string(entry.blue);
        out += '\n';
    }
    // Edges need a second walk, because they may start only after the last face. The polyline 5 6
    // 7 becomes "4 5" and "5 6".
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (scene.lines[std::size_t(k)].isPlane)
            continue;
        const std::int32_t n = storedCount(scene, k);
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j < n; ++j) {
            appendWhole(out, std::int64_t(points[j]) - 1);
            out += ' ';
            appendWhole(out, std::int64_t(points[j + 1]) - 1);
            out += '\n';
        }
    }
    return out;
}

std::optional<WriteFailure> writeMeshFile(const std::string& path, const Scene& scene)
{
    const std::optional<MeshFormat> format = meshFormatFor(path);
    if (!format)
        return WriteFailure{"Unbekanntes Modellformat", "Unknown model format"};
    std::optional<std::string> failure;
    switch (*format) {
    case MeshFormat::Obj: {
        const std::filesystem::path obj(path);
        // For "dir/house.obj" this is "house.mtl". The OBJ names it without a directory, so the
        // two files can be moved together.
        const std::string library = obj.stem().string() + ".mtl";
        if (scene.planeCount > 0 || std::any_of(scene.lines.begin() + 1, scene.lines.begin() + 1 + scene.lineCount,
                                                [](const LineEntry& entry) { return entry.isPlane; }))
            if ((failure = writeFileAtomically((obj.parent_path() / library).string(), mtlText(scene))))
                return systemWriteFailure(library + ": " + *failure);
        // Reached only once a needed library is written, so a failure there leaves no new OBJ
        // naming it.
        failure = writeFileAtomically(path, objText(scene, library));
        break;
    }
    case MeshFormat::Stl: failure = writeFileAtomically(path, stlBytes(scene)); break;
    case MeshFormat::Ply: failure = writeFileAtomically(path, plyText(scene)); break;
    }
    if (failure)
        return systemWriteFailure(*failure);
    return std::nullopt;
}

} // namespace kuvix
