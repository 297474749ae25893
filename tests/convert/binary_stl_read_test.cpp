/*
 * Loads the same STL bytes through two readers, the suite's own and the library's, and demands the
 * same result, messages, host events and scene from both. binaryStl and grid build the file
 * contents in memory, the fixture's load runs importMesh on fresh state with the reader asked for,
 * and expectSameScene compares what came out. The library's load is the reference, so no expected
 * coordinates are written down; the table states just which files openBinaryStl must take.
 */
#include "convert/binary_stl_read.h"
#include "convert/mesh_import.h"
#include "tests/convert/import_world.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

namespace kuvix {
namespace {

using Corner = std::array<float, 3>;
using Triangle = std::array<Corner, 3>;

// A binary STL: the header (padded to 80 bytes), the count, and a record per triangle.
// `count` overrides the count written, `extra` follows the records.
std::string binaryStl(const std::string& header, const std::vector<Triangle>& triangles,
                      std::optional<std::uint32_t> count = std::nullopt, const std::string& extra = "")
{
    std::string bytes = header;
    // The resize also cuts a longer header, so the count always starts at byte 80.
    bytes.resize(80, '\0');
    // A count that disagrees with the records makes a damaged file: grid(4) has 18 triangles, so a
    // count of 20 promises two records that never come.
    const std::uint32_t written = count.value_or(std::uint32_t(triangles.size()));
    for (int k = 0; k < 4; ++k)
        bytes.push_back(char(written >> (8 * k) & 0xFF));
    // Copies the float's bits as they are, so that NaN and -0 reach the file unchanged. The bytes
    // keep the machine's order, which is the file's order on a little-endian processor.
    const auto put = [&bytes](float value) {
        char four[4];
        std::memcpy(four, &value, 4);
        bytes.append(four, 4);
    };
    // A record takes 50 bytes: 12 for the normal, 36 for the corners and 2 for the attribute word.
    // A file of n triangles is therefore 84 + 50 * n bytes long, 134 for a single one.
    for (const Triangle& triangle : triangles) {
        for (int k = 0; k < 3; ++k)
            put(0.5f); // the normal, which the scene does not keep
        for (const Corner& corner : triangle)
            for (const float value : corner)
                put(value);
        bytes.append("\x12\x34", 2); // the attribute word
    }
    return bytes + extra;
}

// A rippled grid of 2 * (side - 1)^2 triangles, each corner repeated as STL stores it.
std::vector<Triangle> grid(int side)
{
    std::vector<Triangle> triangles;
    // The position depends on x and y alone, so triangles that meet at a corner store
    // bit-identical floats for it.
    const auto corner = [](int x, int y) {
        return Corner{float(x) * 0.1f, float(y) * 0.3f, float(std::sin(x * 0.05) * std::cos(y * 0.07) * 20.0)};
    };
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            // The cell is split along its diagonal from (x, y) to (x + 1, y + 1), and both halves
            // run round in the same direction. A side below 2 has no cell and gives no triangles.
            triangles.push_back({corner(x, y), corner(x + 1, y), corner(x + 1, y + 1)});
            triangles.push_back({corner(x, y), corner(x + 1, y + 1), corner(x, y + 1)});
        }
    return triangles;
}

const Triangle one{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};

class BinaryStl : public testing::ImportWorld {
protected:
    struct Outcome {
        ImportResult result = ImportResult::NothingDone;
        // Held by pointer, so that handing an Outcome on does not copy the scene.
        std::unique_ptr<Scene> scene = std::make_unique<Scene>();
        std::vector<std::string> messages;
        std::vector<std::string> events; // what the host was asked, in order
    };

    // Scene, view, settings and host are new for each call; the settings start as a copy of the
    // fixture's. Nothing the first reader's load changes in them can reach the second reader's
    // load.
    Outcome load(const std::string& path, BinaryStlReader reader, const ReadLimits& limits)
    {
        Outcome outcome;
        ViewParams shown;
        Settings own = settings;
        testing::RecordingHost recording;
        std::string name = path;
        outcome.result = importMesh(name, *outcome.scene, shown, own, recording, 640, 480, limits, std::nullopt, reader);
        for (const testing::ShownMessage& message : recording.messages())
            outcome.messages.push_back(message.text);
        // Kind and text go into one string, so comparing the two lists also compares the order of
        // the calls.
        for (const testing::HostEvent& event : recording.events)
            outcome.events.push_back(std::to_string(int(event.kind)) + " " + event.text);
        return outcome;
    }
};

// Every field of the two scenes that a load fills, with the first difference named.
void expectSameScene(const Scene& own, const Scene& library, const std::string& name)
{
    // The loops below index both scenes by the first one's counts, so unequal counts must end the
    // comparison here. ASSERT leaves this function but not the caller's loop, which goes on with
    // the next file.
    ASSERT_EQ(own.pointCount, library.pointCount) << name;
    ASSERT_EQ(own.lineCount, library.lineCount) << name;
    EXPECT_EQ(own.planeCount, library.planeCount) << name;
    EXPECT_EQ(own.objectCount, library.objectCount) << name;
    EXPECT_EQ(own.maxLinePoints, library.maxLinePoints) << name;
    EXPECT_EQ(own.showPlanes, library.showPlanes) << name;
    // Points, lines and positions in a line are numbered from 1, so the last number is included
    // and slot 0 is not compared.
    for (std::int32_t i = 1; i <= own.pointCount; ++i) {
        const Point3& a = own.points[std::size_t(i)];
        const Point3& b = library.points[std::size_t(i)];
        // -0 == 0 holds, so the sign of x is compared as well. NaN equals nothing, itself
        // included: a NaN left in both scenes would fail here.
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && std::signbit(a.x) == std::signbit(b.x))
            << name << ": point " << i << " is (" << a.x << ", " << a.y << ", " << a.z << "), the library's ("
            << b.x << ", " << b.y << ", " << b.z << ")";
    }
    for (std::int32_t k = 1; k <= own.lineCount; ++k) {
        const LineEntry& a = own.lines[std::size_t(k)];
        const LineEntry& b = library.lines[std::size_t(k)];
        ASSERT_EQ(a.count, b.count) << name << ": line " << k;
        ASSERT_EQ(a.isPlane, b.isPlane) << name << ": line " << k;
        ASSERT_EQ(std::tuple(a.red, a.green, a.blue), std::tuple(b.red, b.green, b.blue)) << name << ": line " << k;
        for (std::int32_t at = 1; at <= a.count; ++at)
            ASSERT_EQ(own.pointOf(k, at), library.pointOf(k, at)) << name << ": line " << k << ", position " << at;
        ASSERT_EQ(own.lineLabel(k), library.lineLabel(k)) << name << ": line " << k;
    }
}

TEST_F(BinaryStl, TheOwnReaderGivesTheLibrarysSceneMessagesAndFailures)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string bytes;
        bool own; // the suite's reader takes it
        ReadLimits limits = {};
    };
    // grid(6) has 36 different corners, well over 10 points. openBinaryStl still takes the file,
    // since it is given the byte limit alone; the point limit goes to importMesh.
    ReadLimits fewPoints;
    fewPoints.points = 10;
    // Two triangles make 184 bytes, over this limit, although the file itself is well formed.
    ReadLimits smallFile;
    smallFile.fileBytes = 100;
    const std::vector<Triangle> many = grid(120); // 28 322 triangles: more than one piece of the read
    // The refused files miss the length their count demands, or have no triangles or too many
    // bytes: "longer.stl" has 135 bytes where one triangle needs 134, and "short.stl" ends at 40,
    // before any count.
    const Case cases[] = {
        {"one.stl", binaryStl("a triangle", {one}), true},
        // A corner twice (a ring that closes itself), a triangle twice, -0 against 0.
        {"degenerate.stl",
         binaryStl("", {{{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
                        {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
                        one,
                        one,
                        {{{-0.0f, 0, -0.0f}, {1, 0, 0}, {0, 0, 1}}}}),
         true},
        {"many.stl", binaryStl("", many), true},
        // A binary file whose header looks like an ASCII one and names a colour.
        {"solid.stl", binaryStl("solid grid COLOR=\x10\x20\x30\xff", grid(6)), true},
        {"UPPER.STL", binaryStl("", grid(3)), true},
        {"nan.stl", binaryStl("", {one, {{{0, nan, 0}, {1, 0, 0}, {0, 1, 0}}}}), true},
        {"points.stl", binaryStl("", grid(6)), true, fewPoints},
        // Not what the count says: the library's, with its reasons.
        {"longer.stl", binaryStl("", {one}, std::nullopt, "x"), false},
        {"truncated.stl", binaryStl("", grid(4), 20), false},
        {"no-triangles.stl", binaryStl("", {}), false},
        {"short.stl", std::string(40, '\0'), false},
        {"ascii.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                      "endloop\nendfacet\nendsolid t\n",
         false},
        {"large.stl", binaryStl("", {one, one}), false, smallFile},
    };
    for (const Case& test : cases) {
        const std::string path = writeFile(test.name, test.bytes);
        const std::uint64_t limit = std::uint64_t(test.limits.fileBytes);
        EXPECT_EQ(openBinaryStl(path, limit).has_value(), test.own) << test.name;
        // Both loads read the same path, so a message naming the file cannot differ for that
        // reason. Where openBinaryStl refuses, the load asked for Own must still end like the
        // library's, with no trace of the refusal in messages or events.
        const Outcome own = load(path, BinaryStlReader::Own, test.limits);
        const Outcome library = load(path, BinaryStlReader::Library, test.limits);
        EXPECT_EQ(own.result, library.result) << test.name;
        EXPECT_EQ(own.messages, library.messages) << test.name;
        EXPECT_EQ(own.events, library.events) << test.name;
        expectSameScene(*own.scene, *library.scene, test.name);
    }
}

} // namespace
} // namespace kuvix
