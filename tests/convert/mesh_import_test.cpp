/*
 * Loads small STL, OBJ, glTF and PLY models and checks the scene, settings and messages that come
 * out. A test writes its model with writeFile, passes the path to importMesh or loadSceneFile, and
 * then reads the fixture members that the load has filled. Scene entries and points are numbered
 * from 1, and at, ring and shapeOf turn those numbers into positions that can be compared. Later
 * tests cover a reader that does not end, a FIFO among the model's files, a round trip through OBJ
 * and 3DL, and a pixel comparison of two drawings.
 */
#include "convert/load_scene_file.h"
#include "convert/mesh_export.h"
#include "convert/mesh_import.h"
#include "core/render/draw_scene.h"
#include "core/text/read_3dl.h"
#include "core/render/view_state.h"
#include "core/model/whole_view.h"
#include "core/text/write_3dl.h"
#include "platform/gdi/raster_canvas.h"
#include "tests/convert/import_world.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <tuple>

namespace kuvix {
namespace {

using testing::isStartObject;

// A tetrahedron as an ASCII STL: four triangles, twelve corners, four positions.
const std::string tetrahedronStl = "solid tetra\n"
                                   "facet normal 0 0 0\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
                                   "facet normal 0 0 0\nouter loop\nvertex 0 0 0\nvertex 0 1 0\nvertex 0 0 1\nendloop\nendfacet\n"
                                   "facet normal 0 0 0\nouter loop\nvertex 0 0 0\nvertex 0 0 1\nvertex 1 0 0\nendloop\nendfacet\n"
                                   "facet normal 0 0 0\nouter loop\nvertex 1 0 0\nvertex 0 0 1\nvertex 0 1 0\nendloop\nendfacet\n"
                                   "endsolid tetra\n";

// Packs three bytes at a time into a 24-bit word and emits it as four digits of six bits. Missing
// bytes of the last group count as 0 and their digits become '='. The 44 bytes of the glTF buffer
// give 14 full groups and one of two bytes, so 60 characters ending in a single '='.
std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte comes before the widening: where char is signed, a byte
        // such as 0x80 would otherwise extend its sign over the upper bits of the word and spoil
        // the neighbouring digits.
        const std::uint32_t a = std::uint8_t(bytes[i]);
        const std::uint32_t b = i + 1 < bytes.size() ? std::uint8_t(bytes[i + 1]) : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? std::uint8_t(bytes[i + 2]) : 0;
        const std::uint32_t word = (a << 16) | (b << 8) | c;
        out += digits[(word >> 18) & 63];
        out += digits[(word >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(word >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[word & 63] : '=';
    }
    return out;
}

// A glTF 2 model of one red triangle shown by two nodes: one moved by 10 along x, one
// scaled by 2 around a child moved by 5 along z, so the child's triangle lies at z = 10.
std::string twoPlacedTriangles()
{
    // The layout has to agree with the JSON below: nine floats fill bytes 0 to 35, the indices
    // start at byte 36, and the whole is 44 bytes long. A change here needs the same change in
    // byteLength and byteOffset there.
    std::string buffer;
    for (const float value : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) {
        char bytes[4];
        std::memcpy(bytes, &value, 4);
        buffer.append(bytes, 4);
    }
    // Three indices make the triangle and take the 6 bytes the second buffer view names. The
    // fourth is filler that brings the buffer to 44 bytes, a multiple of four.
    for (const std::uint16_t index : {0, 1, 2, 0}) {
        char bytes[2];
        std::memcpy(bytes, &index, 2);
        buffer.append(bytes, 2);
    }
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1]}],
  "nodes": [{"mesh": 0, "translation": [10, 0, 0]}, {"scale": [2, 2, 2], "children": [2]},
            {"mesh": 0, "translation": [0, 0, 5]}],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,)" +
           base64(buffer) + R"("}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
}

using Position = std::array<double, 3>;

// Fixture for the mesh tests. It adds to the shared import world a short call of importMesh and
// two helpers that read geometry back as positions, so that a test need not depend on how the
// points were numbered.
class MeshImport : public testing::ImportWorld {
protected:
    // The path is taken by value, so a test can pass a temporary or a constant while importMesh
    // works on a modifiable string of its own. Without a second argument the limits are those of a
    // default ReadLimits.
    ImportResult import(std::string path, const ReadLimits& limits = {})
    {
        return importMesh(path, scene, view, settings, host, 640, 480, limits);
    }

    // The number is used as the index without an offset, because slot 0 of scene.points is not one
    // of the counted points.
    Position at(std::int32_t point) const
    {
        const Point3& p = scene.points[std::size_t(point)];
        return {p.x, p.y, p.z};
    }
    // The positions of entry k, in order.
    std::vector<Position> ring(std::int32_t k) const
    {
        // For a plane the closing point is part of the entry, so a triangle gives four positions,
        // the last equal to the first. A polyline gives just its own points.
        std::vector<Position> positions;
        for (const std::int32_t number : pointsOf(k))
            positions.push_back(at(number));
        return positions;
    }
};

TEST_F(MeshImport, JoinsIdenticalVerticesAndClosesEachFaceAsAPlane)
{
    ASSERT_EQ(import(writeFile("tetra.stl", tetrahedronStl)), ImportResult::Imported);
    // The twelve corners of the file fall on four positions. Without the joining of equal vertices
    // this count would be 12.
    EXPECT_EQ(scene.pointCount, 4);
    EXPECT_EQ(scene.lineCount, 4);
    EXPECT_EQ(scene.planeCount, 4);
    EXPECT_EQ(scene.objectCount, 1);
    for (std::int32_t k = 1; k <= 4; ++k) {
        const std::vector<std::int32_t> points = pointsOf(k);
        // Three corners and the repeated first one make four. This has to be an ASSERT, since
        // front and back on an empty list would be undefined.
        ASSERT_EQ(points.size(), 4u) << "plane " << k;
        EXPECT_EQ(points.front(), points.back()) << "plane " << k << " is closed by its first point";
        EXPECT_TRUE(scene.lines[std::size_t(k)].isPlane);
        // No material of its own: the plane colour of the import.
        EXPECT_EQ(gdi::Colour(scene.lines[std::size_t(k)].red, scene.lines[std::size_t(k)].green,
                              scene.lines[std::size_t(k)].blue),
                  meshPlaneColour);
    }
    // The second facet comes back as entry 2 with its corners in file order, so neither the faces
    // nor their winding are rearranged.
    EXPECT_EQ(ring(2), (std::vector<Position>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
    // The import turns the planes on in two places, the scene and the option flags, and both are
    // checked because they are separate state.
    EXPECT_TRUE(scene.showPlanes);
    EXPECT_TRUE(settings.has(option::planes));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"3-D model contains 1 objects, 4 lines and 4 points."});
    EXPECT_EQ(settings.currentFileName, (folder / "tetra.stl").string());
}

TEST_F(MeshImport, ObjectsAreNamedAfterTheirMeshesWithColoursLinesAndPoints)
{
    // The material library has to lie in the folder before the import, since the OBJ file refers
    // to it by its bare name.
    writeFile("two.mtl", "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 0.5\n");
    const std::string obj = writeFile("two.obj", "mtllib two.mtl\n"
                                                 "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 5 5 5\n"
                                                 "o roof\nusemtl red\nf 1 2 3 4\n"
                                                 "o wall\nusemtl blue\nf 1 2 3\nl 1 3 5\np 5\n");
    ASSERT_EQ(import(obj), ImportResult::Imported);
    ASSERT_EQ(scene.lineCount, 3);
    // Both objects use vertices 1 to 3, yet the scene holds just the five positions of the file:
    // points are shared across objects. The element "p 5" adds no entry, which is why lineCount
    // stays at 3.
    EXPECT_EQ(scene.pointCount, 5);
    EXPECT_EQ(scene.planeCount, 2);
    EXPECT_EQ(scene.lineLabel(1), "roof/");
    EXPECT_EQ(std::make_tuple(scene.lines[1].red, scene.lines[1].green, scene.lines[1].blue),
              std::make_tuple(std::uint8_t(255), std::uint8_t(0), std::uint8_t(0)));
    // The quad stays one plane of four corners and its closing point. Had it been cut into
    // triangles, there would be two entries of four points instead.
    EXPECT_EQ(ring(1), (std::vector<Position>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
    // The meshes of one object are objects of the same name; the polyline the format stores
    // as two segments comes back as one.
    std::vector<std::int32_t> polylines, planes;
    // Entries 2 and 3 both belong to the wall. The test does not fix which comes first, the face
    // or the polyline, and sorts them by isPlane.
    for (std::int32_t k = 2; k <= 3; ++k) {
        EXPECT_EQ(scene.lineLabel(k), "wall/") << k;
        (scene.lines[std::size_t(k)].isPlane ? planes : polylines).push_back(k);
    }
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(ring(polylines[0]), (std::vector<Position>{{0, 0, 0}, {1, 1, 0}, {5, 5, 5}}));
    ASSERT_EQ(planes.size(), 1u);
    // Half intensity is 0.5 * 255 = 127.5, which is expected to round up to 128.
    EXPECT_EQ(scene.lines[std::size_t(planes[0])].blue, 128);
}

TEST_F(MeshImport, NodeTransformsPlaceEveryInstanceOfAMesh)
{
    ASSERT_EQ(import(writeFile("placed.gltf", twoPlacedTriangles())), ImportResult::Imported) << ::testing::PrintToString(messageTexts());
    ASSERT_EQ(scene.lineCount, 2);
    EXPECT_EQ(scene.objectCount, 2);
    // The two instances have no position in common, so nothing is joined and each brings its own
    // three points.
    EXPECT_EQ(scene.pointCount, 6);
    EXPECT_EQ(ring(1), (std::vector<Position>{{10, 0, 0}, {11, 0, 0}, {10, 1, 0}, {10, 0, 0}}));
    // The child's own shift applies first and the parent's scale after it: corner (1, 0, 0) moves
    // to (1, 0, 5) and is doubled to (2, 0, 10). In the opposite order z would stay 5.
    EXPECT_EQ(ring(2), (std::vector<Position>{{0, 0, 10}, {2, 0, 10}, {0, 2, 10}, {0, 0, 10}}));
    EXPECT_EQ(scene.lineLabel(1), "tri/");
    EXPECT_EQ(scene.lines[1].red, 255);
    EXPECT_EQ(scene.lines[2].green, 0);
}

TEST_F(MeshImport, AModelThatCannotBeHeldEndsWithTheReadersWordsAndTheStartObject)
{
    // The numbers in the cases come from this text: 4 points, 2 faces, 50 bytes. Closed, the faces
    // take 5 and 4 line points, 9 together.
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\nf 1 2 3\n";
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        ReadLimits limits;
        std::string english; // the message shown before ". 3-D model?"
        std::string german;
    };
    const std::string folderText = folder.string() + "/";
    // The limits are, in order, points, lines, line points and file bytes; a case that gives three
    // leaves the last at its default. With 4 line points the quad alone does not fit once closed.
    // With 8 it does, but the sum of 5 + 4 = 9 is one too many.
    const Case cases[] = {
        {"more points than the tables take", "points.obj", quad, {3, 100, 1000}, "Too many points (4, at most 3)",
         "Zu viele Punkte (4, höchstens 3)"},
        {"more lines than the tables take", "lines.obj", quad, {100, 1, 1000}, "Too many lines (2, at most 1)",
         "Zu viele Linien (2, höchstens 1)"},
        {"a face longer than a line may be", "long.obj", quad, {100, 100, 4},
         "Too many line points (4 per line, at most 4 in all)", "Zu viele Linienpunkte (4 je Linie, höchstens 4 in allen)"},
        {"more line points than all entries may hold", "many.obj", quad, {100, 100, 8},
         "Too many line points (9, at most 8)", "Zu viele Linienpunkte (9, höchstens 8)"},
        {"a model file longer than a scene file may be", "big.obj", quad, {100, 100, 1000, 20},
         "File too large (more than 20 bytes)", "Datei zu groß (mehr als 20 Bytes)"},
        {"points and nothing drawn between them", "cloud.obj", "v 0 0 0\nv 1 1 1\np 1\np 2\n", {},
         "Cannot read " + folderText + "cloud.obj (no faces or lines)",
         "Datei " + folderText + "cloud.obj nicht lesbar (keine Flächen oder Linien)"},
    };
    // The runs share one scene, host and settings. The events are therefore cleared before each
    // load, so that exactly one message can be expected after it.
    for (const Case& c : cases)
        for (const bool german : {false, true}) {
            host.events.clear();
            // Only the language bit is switched, so the other option flags pass from run to run as
            // the imports leave them.
            settings.optionFlags = german ? (settings.optionFlags | option::german) : (settings.optionFlags & ~option::german);
            EXPECT_EQ(import(writeFile(c.name, c.bytes), c.limits), ImportResult::StartObject) << c.what;
            EXPECT_TRUE(isStartObject(scene)) << c.what;
            const std::string expected = german ? c.german + ". 3D-Modell?" : c.english + ". 3-D model?";
            ASSERT_EQ(host.messages().size(), 1u) << c.what;
            EXPECT_EQ(host.messages()[0].text, expected) << c.what;
            EXPECT_EQ(host.messages()[0].title, german ? "Fehler" : "Error") << c.what;
        }
}

TEST_F(MeshImport, AnEmptyOrUnreadableModelSaysItCannotBeReadInTheUsersLanguage)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Four ways to be no model: no bytes at all, text without a PLY header, an STL that stops
    // inside its first facet, and a binary glTF that breaks off.
    const Case cases[] = {{"empty.obj", ""}, {"noise.ply", "this is no model\n"}, {"cut.stl", "solid x\nfacet normal"},
                          {"broken.glb", "glTF\x02\0\0\0garbage"}};
    for (const Case& c : cases) {
        const std::string path = writeFile(c.name, c.bytes);
        for (const bool german : {false, true}) {
            host.events.clear();
            settings.optionFlags = german ? (settings.optionFlags | option::german) : (settings.optionFlags & ~option::german);
            EXPECT_EQ(import(path), ImportResult::StartObject) << c.name;
            EXPECT_TRUE(isStartObject(scene)) << c.name;
            ASSERT_EQ(host.messages().size(), 1u) << c.name;
            const std::string text = host.messages()[0].text;
            const std::string start = german ? "Datei " + path + " nicht lesbar (" : "Cannot read " + path + " (";
            const std::string end = german ? "). 3D-Modell?" : "). 3-D model?";
            // Just the beginning and the end of the message are compared. The reason in the
            // parentheses varies with the format and is left open, but it is printed when the
            // check fails.
            EXPECT_TRUE(text.starts_with(start) && text.ends_with(end)) << c.name << ": " << text;
        }
    }
    // A path naming no file does nothing at all.
    host.events.clear();
    // A missing file differs from an unreadable one: the result is NothingDone instead of
    // StartObject, and no message appears.
    EXPECT_EQ(import((folder / "absent.obj").string()), ImportResult::NothingDone);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(MeshImport, AModelTheLibraryNeverFinishesReadingIsGivenUp)
{
    // The library's PLY reader spins for ever on this file: two of its three vertices, then
    // a face of a list property it does not know.
    const testing::Deadline deadline(20);
    const std::string ply = writeFile("spinning.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
                                                      "property float y\nproperty float z\nelement face 1\n"
                                                      "property list uchar int v\n1 0 0\n0 1 0\n3 0 1 2\n");
    // The import gets a copy, so that ply still holds the original path for the expected messages
    // and for the second load.
    std::string path = ply;
    // The limit of 300 ms keeps the test short. The message below gives it in whole seconds, as 1
    // s.
    EXPECT_EQ(importMesh(path, scene, view, settings, host, 640, 480, {}, std::chrono::milliseconds(300)),
              ImportResult::StartObject);
    EXPECT_TRUE(isStartObject(scene));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Cannot read " + ply + " (not read to its end after 1 s). 3-D model?"});

    // The given-up read's files are closed to the library, whose loop over the file then
    // ends, and its thread with it.
    const auto threads = [] {
        // Linux lists one directory per thread under /proc/self/task, so the number of entries is
        // the number of threads of this process. A result of 1 means that just the test's own
        // thread is left.
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
    };
    const auto waitForOneThread = [&] {
        // Polls up to 500 times with pauses of 10 ms, about 5 seconds in all, because the given-up
        // thread ends some time after importMesh has returned. The count is taken anew afterwards,
        // so a failure shows how many threads remain.
        for (int wait = 0; wait < 500 && threads() > 1; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return threads();
    };
    // This has to hold before the second load starts. Otherwise a thread left over from the first
    // could not be told from one of the second.
    EXPECT_EQ(waitForOneThread(), 1) << "the reading thread still runs";

    // The same through the entry the programs and the fuzz target load by (this file is
    // the fuzz target's seed spinning.ply, less its first byte).
    host.events.clear();
    EXPECT_EQ(loadSceneFile(ply, scene, view, settings, host, {}, std::chrono::milliseconds(300)),
              SceneLoadResult::StartObject);
    EXPECT_TRUE(isStartObject(scene));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Cannot read " + ply + " (not read to its end after 1 s). 3-D model?"});
    EXPECT_EQ(waitForOneThread(), 1) << "the reading thread still runs";
}

TEST_F(MeshImport, AFifoNamedByTheModelDoesNotHoldTheLoad)
{
    // The library would open the material library named in the model and wait there for a
    // writer that never comes.
    const testing::Deadline deadline(20);
    // Opening a FIFO for reading blocks until someone opens it for writing. The result is asserted
    // because without the pipe the test would pass without testing anything.
    ASSERT_EQ(::mkfifo((folder / "pipe.mtl").c_str(), 0600), 0);
    const std::string obj = writeFile("piped.obj", "mtllib pipe.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
    // The material "red" cannot be had from the pipe, yet the import succeeds: a missing material
    // does not cost the model its geometry.
    ASSERT_EQ(import(obj), ImportResult::Imported);
    EXPECT_EQ(scene.planeCount, 1);
}

// The canonical form of a scene as a model keeps it: the points as a set of positions, the
// planes as rings of positions from their smallest one with their colours, the polylines
// as sequences of positions in either direction.
struct Shape {
    std::set<Position> points;
    std::multiset<std::pair<std::array<int, 3>, std::vector<Position>>> planes;
    std::multiset<std::vector<Position>> polylines;
    friend bool operator==(const Shape&, const Shape&) = default;
};

// Reduces a scene to what must survive a conversion, leaving out labels, point numbers and the
// order of entries. Two scenes with the same geometry give equal shapes even when their points are
// numbered differently.
Shape shapeOf(const Scene& scene)
{
    Shape shape;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        shape.points.insert({scene.points[std::size_t(i)].x, scene.points[std::size_t(i)].y, scene.points[std::size_t(i)].z});
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        std::vector<Position> positions;
        for (std::int32_t j = 1; j <= entry.count; ++j) {
            const Point3& p = scene.points[std::size_t(scene.pointOf(k, j))];
            positions.push_back({p.x, p.y, p.z});
        }
        if (entry.isPlane) {
            // The closing point goes before the rotation, or the duplicate would end up in the
            // middle of the ring. C, E, D then becomes D, C, E, since D = (0, 10, 0) is the
            // smallest. Rotation keeps the direction, so a ring with reversed winding still counts
            // as different. A plane entry must not be empty here.
            positions.pop_back();
            std::rotate(positions.begin(), std::min_element(positions.begin(), positions.end()), positions.end());
            shape.planes.insert({{entry.red, entry.green, entry.blue}, positions});
        } else {
            // A polyline may come back from its other end, so the smaller of the two directions
            // stands for both. A, F, D is kept as it is, because (0, 0, 0) comes before (0, 10,
            // 0). For a closed one such as A, B, C, D, A the second position decides.
            std::vector<Position> reversed(positions.rbegin(), positions.rend());
            shape.polylines.insert(std::min(positions, reversed));
        }
    }
    return shape;
}

// The model library reads coordinates in single precision: the house's are exact in it.
const std::string colouredHouse = "BEGINOBJECT,Haus\r\nBEGINPLOT\r\nA,0,0,0\r\nB,10,0,0\r\nC,10,10,0\r\nD,0,10,0\r\n"
                                  "E,5,15,0.25\r\nF,-3,7.5,0.0009765625\r\nG,20,20,20\r\nENDPLOT\r\n"
                                  "BEGINLINE\r\nWand,5,1,2,3,4,1\r\nFuss,3,1,6,4\r\nENDLINE\r\n"
                                  "BEGINPLANE\r\nDach,255,0,0,3,4,3,5\r\nBoden,0,128,64,4,1,2,3,4\r\nENDPLANE\r\n"
                                  "ENDOBJECT\r\n";

TEST_F(MeshImport, ASceneWrittenAsObjAndReadBackKeepsPointsPlanesColoursAndPolylines)
{
    const std::string source = writeFile("haus.3dl", colouredHouse);
    ASSERT_EQ(loadSceneFile(source, scene, view, settings, host), SceneLoadResult::Read);
    // Taken now because the next load overwrites the same scene. The count of 7 includes G, which
    // no line or plane uses, so a point that stands alone has to survive the trip too.
    const Shape written = shapeOf(scene);
    ASSERT_EQ(written.points.size(), 7u);

    const std::string obj = (folder / "haus.obj").string();
    // Both writers return a value that tests as false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(writeMeshFile(obj, scene));
    ASSERT_EQ(loadSceneFile(obj, scene, view, settings, host), SceneLoadResult::Read);
    const std::string back = (folder / "back.3dl").string();
    ASSERT_FALSE(write3dlFile(back, scene));
    // The last stage reads into a scene of its own, so nothing left in the first one can make the
    // comparison succeed.
    Scene reread;
    ASSERT_EQ(loadSceneFile(back, reread, view, settings, host), SceneLoadResult::Read);
    const Shape read = shapeOf(reread);
    EXPECT_EQ(read.points, written.points);
    EXPECT_EQ(read.planes, written.planes);
    EXPECT_EQ(read.polylines, written.polylines);
}

TEST_F(MeshImport, AModelDrawsAsTheSameGeometryWrittenAs3dl)
{
    const std::string model = writeFile("tetra.stl", tetrahedronStl);
    // The same tetrahedron by hand: the points are listed in the order in which the STL first
    // names them, and the planes in the order of its facets, so the fourth facet becomes 2, 4, 3.
    // The 192s have to match the colour the import gives a face without a material.
    const std::string same = writeFile("tetra.3dl", "BEGINOBJECT,tetra\r\nBEGINPLOT\r\n,0,0,0\r\n,1,0,0\r\n,0,1,0\r\n,0,0,1\r\n"
                                                    "ENDPLOT\r\nBEGINPLANE\r\n,192,192,192,3,1,2,3\r\n,192,192,192,3,1,3,4\r\n"
                                                    ",192,192,192,3,1,4,2\r\n,192,192,192,3,2,4,3\r\nENDPLANE\r\nENDOBJECT\r\n");
    // Loads and draws with a fresh scene, view and options per call, so that the first drawing
    // cannot influence the second. A failed load is reported with EXPECT, since ASSERT returns
    // without a value and cannot be used in a lambda that returns one.
    const auto draw = [&](const std::string& path) {
        Scene drawn;
        ViewParams fitted;
        Settings options;
        options.optionFlags = option::planes | option::shading;
        EXPECT_EQ(loadSceneFile(path, drawn, fitted, options, host), SceneLoadResult::Read) << path;
        // The angles are set after the load, which is handed the same view and may change it, and
        // before fitViewWhole, so that the fit works with the final directions.
        fitted.alphaDeg = 60;
        fitted.betaDeg = 10;
        fitted.gammaDeg = 25;
        enterViewState(options, drawn, fitted);
        fitViewWhole(fitted, drawn, 200, 160);
        gdi::RasterCanvas canvas(200, 160);
        drawScene(canvas, drawn, fitted, renderSettingsFor(options, drawn));
        // The pixels are copied out because the canvas ends with this call.
        return std::vector<gdi::Pixel>(canvas.pixels(), canvas.pixels() + 200 * 160);
    };
    const std::vector<gdi::Pixel> fromModel = draw(model);
    const std::vector<gdi::Pixel> from3dl = draw(same);
    EXPECT_EQ(fromModel, from3dl);
    // Two blank pictures would also be equal. At least two different pixel values show that
    // something was drawn on the background.
    EXPECT_GE(std::set<gdi::Pixel>(fromModel.begin(), fromModel.end()).size(), 2u) << "the planes are drawn";
}

} // namespace
} // namespace kuvix
