/*
 * Checks the import of PLG files into a scene: colours, points, polygons, labels, progress texts
 * and the handling of damaged files. A test names a stored fixture file or writes a text of its
 * own, and the PlgImport helpers pass it to importPlg together with the scene, view, settings and
 * host of the shared import world. The assertions then read those same objects. Several tests load
 * more than once and clear the host's events in between, so that the messages of one run are not
 * counted with the next.
 */
#include "convert/plg_colour.h"
#include "convert/plg_import.h"

#include "tests/convert/import_world.h"

#include <gmock/gmock.h>

#include <sstream>

namespace kuvix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// KUVIX_TEST_DATA has to be defined by the build as a string. The slash at the end lets a test
// append a bare file name or a subfolder.
const std::string fixtures = std::string(KUVIX_TEST_DATA) + "/plg/";

// Both helpers leave the path of the last import in the member path, so that a test can compare it
// with settings.currentFileName. It also gives importPlg a modifiable string to work on.
class PlgImport : public ImportWorld {
protected:
    ImportResult importFixture(const std::string& name)
    {
        path = fixtures + name;
        return importPlg(path, scene, view, settings, host, 640, 480);
    }
    ImportResult importText(const std::string& text, const std::string& name = "object.plg")
    {
        path = writeFile(name, text);
        return importPlg(path, scene, view, settings, host, 640, 480);
    }
    std::string path;
};

// Takes the last three characters as red, green and blue. In "0x11FF" these are 1, F, F: 1 * 20 =
// 20 and 15 * 20 = 300, capped at 255. Characters further left do not count, so "0x8000" is black.
// A shorter field is filled from the left, so "15" is read as F15 and gives 255, 20, 100.
TEST(PlgColour, LastThreeCharactersAreHexDigitsTimesTwenty)
{
    struct Case {
        const char* field;
        gdi::Colour colour;
    };
    const Case cases[] = {
        {"0x11FF", {20, 255, 255}}, // D and F exceed 255 and are capped
        {"15", {255, 20, 100}},     // decimal fields are read as hex digits too, padded with F
        {"7", {255, 255, 140}},
        {"0x8000", {0, 0, 0}},
        {"0x00F", {0, 0, 255}},
        {"0xabc", {200, 220, 240}},
        {"1zz9", {0, 0, 180}},      // not a hex digit: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(plgColour(c.field), c.colour) << c.field;
}

// plate (4 vertices, a hex and a decimal coloured polygon) and pyramid (4 vertices, a
// black polygon that stays open and a blue one that is closed), with comments between.
TEST_F(PlgImport, ObjectsBecomeOneFlatScene)
{
    EXPECT_EQ(importFixture("two_objects.plg"), ImportResult::Imported);
    EXPECT_EQ(scene.objectCount, 2);
    ASSERT_EQ(scene.pointCount, 8);
    ASSERT_EQ(scene.lineCount, 4);
    // planeCount is 4 although one of the four entries below is not a plane. It must not be taken
    // for the number of entries with isPlane set.
    EXPECT_EQ(scene.planeCount, 4);

    // A label is the object's name and a number that starts again at 1 in each object, followed by
    // a slash and the rest of the line if there is any. Point 5 of the scene is therefore
    // "pyramid:1".
    std::vector<std::string> pointLabels;
    for (std::int32_t k = 1; k <= scene.pointCount; ++k)
        pointLabels.emplace_back(scene.pointLabel(std::size_t(k)));
    EXPECT_THAT(pointLabels, ElementsAre("plate:1", "plate:2/corner", "plate:3", "plate:4", "pyramid:1", "pyramid:2",
                                         "pyramid:3/apex", "pyramid:4"));

    struct Entry {
        std::vector<std::int32_t> points;
        bool plane;
        gdi::Colour colour;
        std::string label;
    };
    // Indices in the file count from 0 within their object. The pyramid follows the plate's 4
    // points, so its index 0 becomes 0 + 4 + 1 = 5.
    const Entry expected[] = {
        {{1, 2, 3, 4, 1}, true, {20, 255, 255}, "plate:1/front face"},
        {{1, 2, 3, 1}, true, {255, 20, 100}, "plate:2/"},
        {{5, 6, 7}, false, {0, 0, 0}, "pyramid:1/"}, // black: left open, so a polyline
        {{5, 6, 8, 5}, true, {0, 0, 255}, "pyramid:2/side"},
    };
    for (std::int32_t k = 1; k <= 4; ++k) {
        // The expected entries are an ordinary array from 0, the scene's entries count from 1.
        const Entry& e = expected[k - 1];
        const LineEntry& entry = scene.lines[std::size_t(k)];
        EXPECT_THAT(pointsOf(k), ElementsAreArray(e.points)) << "entry " << k;
        EXPECT_EQ(entry.isPlane, e.plane) << "entry " << k;
        EXPECT_EQ(gdi::Colour(entry.red, entry.green, entry.blue), e.colour) << "entry " << k;
        EXPECT_EQ(scene.lineLabel(k), e.label) << "entry " << k;
    }

    // Centred on the mean (5, 4.375, 11.25) of the file's points.
    EXPECT_DOUBLE_EQ(scene.points[1].x, -5);
    EXPECT_DOUBLE_EQ(scene.points[1].y, -4.375);
    EXPECT_DOUBLE_EQ(scene.points[1].z, -11.25);
    EXPECT_DOUBLE_EQ(scene.points[8].z, 18.75);

    EXPECT_TRUE(scene.showPlanes);
    EXPECT_TRUE(settings.has(option::planes));
    EXPECT_EQ(settings.currentFileName, path);
    EXPECT_EQ(view.alphaDeg, 0);
    EXPECT_EQ(view.betaDeg, 180);
    EXPECT_EQ(view.gammaDeg, 0);
    // A copy is fitted, so the view under test stays as the import left it. An equal distance
    // means that the import had already fitted it to the same 640 by 480 area.
    ViewParams fitted = view;
    fitView(fitted, scene, 640, 480);
    EXPECT_EQ(view.distance, fitted.distance) << "the view is fitted to the centred points";
    EXPECT_THAT(messageTexts(),
                ElementsAre("Syntax optimized.", "PLG contains 2 objects, 4 lines and 8 points."));
    EXPECT_EQ(host.messages().back().title, "Info");
    // The progress window is closed and the hourglass taken away once the import has ended.
    EXPECT_FALSE(host.progressOpen);
    EXPECT_FALSE(host.hourglass);
}

TEST_F(PlgImport, PolygonLines)
{
    struct Case {
        const char* polygon;
        std::vector<std::int32_t> points; // after the line analysis
        bool plane;
        const char* label;
    };
    // The field after the colour says how many indices follow. In "3 2 1 0 5 6" three are used,
    // giving 3, 2, 1 and the closing 3, and "5 6" becomes the label. A '#' after the indices is
    // kept as label text too. Index -1 would become point 0, which does not exist, and is raised
    // to 1. Black polygons are not closed.
    const Case cases[] = {
        {"0x00F 3 0 1 2", {1, 2, 3, 1}, true, "tri:1/"},
        {"0x000 3 0 1 2", {1, 2, 3}, false, "tri:1/"},
        {"0x00F 4 0 1 2 0", {1, 2, 3, 1}, true, "tri:1/"},                // closed already
        {"0x00F 3 0 1 2 # a note", {1, 2, 3, 1}, true, "tri:1/# a note"},
        {"0x00F 3 2 1 0 5 6", {3, 2, 1, 3}, true, "tri:1/5 6"},           // numbers after the count are text
        {"0x00F 3 -1 1 2", {1, 2, 3, 1}, true, "tri:1/"},                 // 0 and below become 1
        {"0x00F -4 0 1 2", {}, false, nullptr},                           // nothing left: deleted
    };
    for (const Case& c : cases) {
        host.events.clear();
        importText("tri 3 1\r\n0 0 0\r\n3 0 0\r\n0 3 0\r\n" + std::string(c.polygon) + "\r\n");
        // A null label marks the case whose entry is dropped. The remaining checks would read
        // entry 1, so they are skipped.
        if (!c.label) {
            EXPECT_EQ(scene.lineCount, 0) << c.polygon;
            continue;
        }
        ASSERT_EQ(scene.lineCount, 1) << c.polygon;
        EXPECT_THAT(pointsOf(1), ElementsAreArray(c.points)) << c.polygon;
        EXPECT_EQ(scene.lines[1].isPlane, c.plane) << c.polygon;
        EXPECT_EQ(scene.lineLabel(1), c.label) << c.polygon;
    }
}

TEST_F(PlgImport, UnixLineEndsAndTabs)
{
    EXPECT_EQ(importFixture("unix_tabs.plg"), ImportResult::Imported);
    ASSERT_EQ(scene.pointCount, 3);
    ASSERT_EQ(scene.lineCount, 1);
    EXPECT_THAT(pointsOf(1), ElementsAre(1, 2, 3, 1));
    EXPECT_EQ(scene.lineLabel(1), "tri:1/");
    // The difference of two points is compared because it does not depend on the centring.
    EXPECT_DOUBLE_EQ(scene.points[2].x - scene.points[1].x, 4);
}

TEST_F(PlgImport, PolygonLongerThanTheRowsGetsLongerRows)
{
    EXPECT_EQ(importFixture("sixty_gon.plg"), ImportResult::Imported);
    // maxLinePoints counts the corners without the closing point, so a row has to hold one more:
    // the entry has 61 points and the last is point 1 again.
    EXPECT_EQ(scene.maxLinePoints, 60);
    ASSERT_EQ(scene.lineCount, 1);
    EXPECT_EQ(scene.lines[1].count, 61);
    EXPECT_EQ(scene.pointOf(1, 60), 60);
    EXPECT_EQ(scene.pointOf(1, 61), 1);
    EXPECT_TRUE(scene.lines[1].isPlane);
}

TEST_F(PlgImport, PolygonTooLongForTheTables)
{
    // Every row gets the longest polygon's length: 4000 rows of 40000 would need 640 MB.
    std::string text = "big 3 4000\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n0x1FF 40000";
    for (int k = 0; k < 40000; ++k)
        text += " 1";
    text += "\r\n";
    // Starts at 1 because the long polygon is the first of the 4000 that the header announces.
    for (int k = 1; k < 4000; ++k)
        text += "0x1FF 3 0 1 2\r\n";
    importText(text);
    EXPECT_THAT(messageTexts(), ElementsAre("Polygon of 40000 points too large for the tables. PLG-File?"));
    EXPECT_TRUE(isStartObject(scene));
}

TEST_F(PlgImport, PolygonCountBeyondItsIndices)
{
    // The second polygon claims 100000000 points but lists 3. The message is about the missing
    // indices and not about the tables, so the count is checked against the line before rows are
    // sized by it.
    importText("tri 3 2\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n0x1FF 3 0 1 2\r\n0x1FF 100000000 0 1 2\r\n");
    EXPECT_THAT(messageTexts(),
                ElementsAre("Polygon 2 in object \"tri\" lists 3 of its 100000000 points. PLG-File?"));
    EXPECT_TRUE(isStartObject(scene));
}

TEST_F(PlgImport, ProgressTexts)
{
    // The first line is a comment and is not counted as an object. Object b has no polygon, so its
    // loading ends with the points.
    importText("# two small objects\r\na 2 1\r\n0 0 0\r\n1 0 0\r\n0 2 0 1\r\nb 1 0\r\n5 5 5\r\n", "small.plg");
    // The hourglass is the very first event, ahead of the progress window.
    EXPECT_EQ(host.events.front().kind, HostEvent::Kind::Hourglass);
    const HostEvent* opened = host.lastOf(HostEvent::Kind::OpenProgress);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->text, "Load PLG-File: small.plg");
    // The texts show two passes: one counts the elements and lists the objects found, the newest
    // first as in "b a ", and the second loads them object by object.
    EXPECT_THAT(host.progressTexts(), ElementsAre("Loading...", "Counting elements.\r\nPlease wait...",
                                                  "1 object(s), 2 points, 1 lines:\r\na ",
                                                  "2 object(s), 3 points, 1 lines:\r\nb a ",
                                                  "Load object 1 of 2: \r\na,\r\npoints: 1 of 2",
                                                  "Load object 1 of 2: \r\na,\r\npoints: 2 of 2",
                                                  "Load object 1 of 2: \r\na,\r\n2 points,\r\nplanes: 1 of 1",
                                                  "Load object 2 of 2: \r\nb,\r\npoints: 1 of 1"));

    host.events.clear();
    useGerman();
    importText("a 2 1\r\n0 0 0\r\n1 0 0\r\n0 2 0 1\r\n", "small.plg");
    EXPECT_EQ(host.lastOf(HostEvent::Kind::OpenProgress)->text, "Lade PLG-Datei: small.plg");
    EXPECT_THAT(host.progressTexts(), ElementsAre("Laden...", "Elemente zählen...\r\nBitte warten...",
                                                  "1 Objekt(e), 2 Punkte, 1 Linien:\r\na ",
                                                  "Lade Objekt 1 von 1: \r\na,\r\nPunkte: 1 von 2",
                                                  "Lade Objekt 1 von 1: \r\na,\r\nPunkte: 2 von 2",
                                                  "Lade Objekt 1 von 1: \r\na,\r\n2 Punkte,\r\nFlächen: 1 von 1"));
    EXPECT_THAT(messageTexts(), ElementsAre("Syntax optimiert.", "PLG geladen mit 1 Objekten, 0 Linien und 2 Punkten."));
}

// Many objects, so that the file is read in chunks of 30000 bytes: a CR LF pair split by
// the first chunk boundary and a polygon line of some 3000 characters across the second.
TEST_F(PlgImport, LargeFileReadsAcrossChunkBoundaries)
{
    std::ostringstream text;
    const int objects = 400;
    for (int k = 0; k < objects; ++k)
        text << "o" << k << " 3 1\r\n" << k << " 0 0\r\n" << k << " 1 0\r\n" << k << " 0 1\r\n0x1FF 3 0 1 2\r\n";
    std::string body = text.str();
    // Leaves room below 29999 for the comment; otherwise the subtraction of unsigned sizes below
    // would wrap around.
    ASSERT_LT(body.size(), 29000u);
    // A comment that puts the CR of its line end at the last byte of the first chunk.
    const std::size_t padding = 29999 - body.size();
    // The '#' and padding - 1 dashes fill the text up to byte 29998, so CR lands on 29999 and LF
    // on 30000, the first byte of the next chunk. Read as two line ends, the pair must not disturb
    // the objects.
    body += "#" + std::string(padding - 1, '-') + "\r\n";
    ASSERT_EQ(body[29999], '\r');
    ASSERT_EQ(body[30000], '\n');
    // Each index takes a space and one digit, so 1500 of them make 3000 characters.
    std::string indices;
    for (int k = 0; k < 1500; ++k)
        indices += " " + std::to_string(k % 3);
    std::string tail = "long 3 1\r\n0 0 9\r\n1 0 9\r\n0 1 9\r\n0x1FF 1500" + indices + " end\r\n";
    // Empty lines (lone CRs) until the polygon line starts 2500 bytes before the boundary.
    body += std::string(60000 - 2500 - body.size() - tail.find("0x1FF"), '\r') + tail;
    // From 57500 the polygon line runs for 3016 bytes, beyond 60000, so the reader has to join its
    // two parts.
    ASSERT_EQ(body.find("0x1FF 1500"), 57500u);
    ASSERT_GT(body.size(), 60100u);

    EXPECT_EQ(importText(body, "large.plg"), ImportResult::Imported);
    EXPECT_EQ(host.progressTexts()[1], "Counting elements.\r\nBig file.\r\nPlease wait...");
    EXPECT_EQ(scene.objectCount, objects + 1);
    EXPECT_EQ(scene.pointCount, 3 * (objects + 1));
    EXPECT_EQ(scene.maxLinePoints, 1500);
    // Checks each object, because a line lost or split at a boundary would shift the labels and
    // numbers of those after it. For k = 399 the ring is 1198, 1199, 1200, 1198.
    for (int k = 0; k < objects; ++k) {
        const std::string label(scene.lineLabel(std::size_t(k) + 1));
        ASSERT_EQ(label, "o" + std::to_string(k) + ":1/") << "entry " << k + 1;
        ASSERT_THAT(pointsOf(k + 1), ElementsAre(3 * k + 1, 3 * k + 2, 3 * k + 3, 3 * k + 1)) << "entry " << k + 1;
    }
    const std::int32_t last = scene.lineCount;
    // The word "end" stands behind the last index, so finding it as the label shows that the line
    // was read to its end.
    EXPECT_EQ(scene.lineLabel(std::size_t(last)), "long:1/end");
    EXPECT_EQ(scene.pointLabel(std::size_t(scene.pointCount)), "long:3");
}

TEST_F(PlgImport, DamagedFilesEndWithTheStartObject)
{
    struct Case {
        const char* file;
        const char* message;
        bool anglesSet;
    };
    // The cases differ in how far the import gets. The first two break off while reading and leave
    // the view's angles alone. The other two are read through, have their angles set, and are then
    // refused because there is nothing to draw.
    const Case cases[] = {
        {"malformed/index_beyond_points.plg",
         "Point index 7 in polygon 1 of object \"wedge\" outside the tables. PLG-File?", false},
        {"malformed/ends_inside_object.plg", "File ends inside object \"box\". PLG-File?", false},
        {"malformed/only_comments.plg", "No lines/points detected.", true},
        {"malformed/polygons_without_points.plg", "No lines/points detected.", true},
    };
    for (const Case& c : cases) {
        host.events.clear();
        // Set to a value other than the import's 180 and renewed for each file, so that a changed
        // angle can be told from an untouched one.
        view.betaDeg = 30;
        EXPECT_EQ(importFixture(c.file), ImportResult::StartObject) << c.file;
        EXPECT_THAT(messageTexts(), ElementsAre(c.message)) << c.file;
        EXPECT_EQ(host.messages().front().title, "Error") << c.file;
        EXPECT_TRUE(isStartObject(scene)) << c.file;
        EXPECT_EQ(view.betaDeg, c.anglesSet ? 180 : 30) << c.file;
        EXPECT_FALSE(host.progressOpen) << c.file;
        EXPECT_FALSE(host.hourglass) << c.file;
        // The file name is taken over even though the import failed, unlike for a file that does
        // not exist.
        EXPECT_EQ(settings.currentFileName, path) << c.file;
    }

    host.events.clear();
    useGerman();
    importFixture("malformed/ends_inside_object.plg");
    EXPECT_THAT(host.messages(),
                ElementsAre(ShownMessage{"Fehler", "Dateiende innerhalb von Objekt \"box\". PLG-Datei?"}));
}

TEST_F(PlgImport, ReserveOfTheCallerIsKept)
{
    scene.pointReserve = 500;
    scene.lineReserve = 300;
    importFixture("two_objects.plg");
    // The reserve is added to what the file needs: 8 + 500 = 508 points and 4 + 300 = 304 lines.
    // Rows keep their length of 38, since the polygons here are shorter.
    EXPECT_EQ(scene.pointCapacity, 508);
    EXPECT_EQ(scene.lineCapacity, 304);
    EXPECT_EQ(scene.maxLinePoints, 38);
}

TEST_F(PlgImport, NoFileNoChange)
{
    settings.currentFileName = "before.3DL";
    std::string missing = (folder / "missing.plg").string();
    // A missing file leaves no trace: no message, no hourglass, and the current file name stays.
    EXPECT_EQ(importPlg(missing, scene, view, settings, host, 640, 480), ImportResult::NothingDone);
    EXPECT_EQ(settings.currentFileName, "before.3DL");
    EXPECT_TRUE(host.events.empty());

    // An empty path makes the import ask, and the queued name is the reply. It is written back to
    // the caller's string.
    std::string asked;
    host.fileNames.push_back(fixtures + "unix_tabs.plg");
    EXPECT_EQ(importPlg(asked, scene, view, settings, host, 640, 480), ImportResult::Imported);
    EXPECT_EQ(asked, fixtures + "unix_tabs.plg");
    const HostEvent* dialog = host.lastOf(HostEvent::Kind::OpenDialog);
    ASSERT_NE(dialog, nullptr);
    // The dialog proposes "noname.3dl", not the current file name "before.3DL" set above.
    EXPECT_EQ(dialog->text, "noname.3dl");
    ASSERT_EQ(dialog->filters.size(), 3u);
    EXPECT_EQ(dialog->filters[1].pattern, "*.PLG");
}

} // namespace
} // namespace kuvix::testing
