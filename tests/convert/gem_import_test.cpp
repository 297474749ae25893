/*
 * Builds small GEM metafiles in memory, writes them to the scratch folder, runs importGem on them
 * and compares scene, settings and host events with hand-worked values. Data goes from Metafile's
 * chained calls through bytes() and writeFile to the importer, which reads the file twice, once to
 * count and once to store. A problem that it reports but reads past therefore gives two equal
 * messages, while damage that stops it gives one. Scene, settings and host belong to the fixture
 * and carry over between imports within one test, so loops that compare messages clear host.events
 * first.
 */
#include "convert/gem_import.h"

#include "tests/convert/import_world.h"

#include <gmock/gmock.h>

namespace kuvix::testing {
namespace {

using ::testing::ElementsAre;

// A metafile built word by word; words are written low byte first.
struct Metafile {
    // Open to the tests, which damage a file by changing or appending words once the regular calls
    // have built it.
    std::vector<std::uint16_t> words;

    // headerLength counts words and includes the four fixed ones: with 7, three filler words
    // follow, and a reader that ignored the length would take 0x1234 for an opcode. A value below
    // 4 shortens nothing; the header would then claim less than it holds.
    explicit Metafile(std::uint16_t transform = 2, std::uint16_t headerLength = 4)
    {
        words = {0xFFFF, headerLength, 101, transform};
        while (words.size() < headerLength)
            words.push_back(0x1234); // header words the importer does not read
    }
    struct Vertex {
        std::uint16_t x, y;
    };
    // Writes a head of four words (opcode, vertex count, integer count, 0), then the vertices as
    // x, y pairs, then the integers. The head counts vertices and not words, so 3 vertices are
    // announced as 3 but take 6 words. Both counts are narrowed to 16 bits, so a record can
    // describe at most 65535 of either.
    Metafile& record(std::uint16_t opcode, std::vector<Vertex> vertices, std::vector<std::uint16_t> integers)
    {
        words.insert(words.end(), {opcode, std::uint16_t(vertices.size()), std::uint16_t(integers.size()), 0});
        for (const Vertex& vertex : vertices)
            words.insert(words.end(), {vertex.x, vertex.y});
        words.insert(words.end(), integers.begin(), integers.end());
        return *this;
    }
    Metafile& polyline(std::vector<Vertex> vertices) { return record(6, std::move(vertices), {}); }
    Metafile& filledArea(std::vector<Vertex> vertices) { return record(9, std::move(vertices), {}); }
    Metafile& interiorStyle(std::uint16_t style) { return record(23, {}, {style}); }
    Metafile& fillColourIndex(std::uint16_t index) { return record(25, {}, {index}); }
    Metafile& colourRepresentation(std::uint16_t index, std::uint16_t red, std::uint16_t green, std::uint16_t blue)
    {
        return record(14, {}, {index, red, green, blue});
    }
    // No other method adds the end word, so a chain without this call gives a file whose records
    // stop where the data stops.
    Metafile& end()
    {
        words.push_back(0xFFFF);
        return *this;
    }
    // The shifts fix the byte order whatever the machine uses: 0x1234 becomes 0x34, 0x12. Zero
    // bytes are common in the result, so it has to be passed on as a std::string with its length
    // and not as a C string.
    std::string bytes() const
    {
        std::string text;
        for (std::uint16_t word : words) {
            text += char(word & 0xFF);
            text += char(word >> 8);
        }
        return text;
    }
};

// The middle of its extent is (50, 25), while the mean of its corners is about (66.7, 16.7), so
// expected coordinates tell the two ways of centring apart.
const std::vector<Metafile::Vertex> triangle{{0, 0}, {100, 0}, {100, 50}};

class GemImport : public ImportWorld {
protected:
    ImportResult import(const Metafile& metafile) { return importFile(metafile.bytes()); }
    // importGem can write to its path argument, so it is given the member and not a temporary;
    // tests compare that member with settings.currentFileName afterwards.
    ImportResult importFile(const std::string& bytes)
    {
        path = writeFile("drawing.gem", bytes);
        return importGem(path, scene, view, settings, host, 640, 480);
    }
    std::string path;
};

// Flag 2 turns y into 0, 0, -50, whose middle is -25; taking the middle (50, -25) away from (0, 0)
// gives (-50, 25), and from (100, -50) gives (50, -25).
TEST_F(GemImport, PolylineInRasterCoordinatesIsNegatedAndCentred)
{
    EXPECT_EQ(import(Metafile(2).polyline(triangle).end()), ImportResult::Imported);
    ASSERT_EQ(scene.pointCount, 3);
    ASSERT_EQ(scene.lineCount, 1);
    const double expected[3][2] = {{-50, 25}, {50, 25}, {50, -25}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(scene.points[std::size_t(k) + 1].x, expected[k][0]) << "point " << k + 1;
        EXPECT_EQ(scene.points[std::size_t(k) + 1].y, expected[k][1]) << "point " << k + 1;
        EXPECT_EQ(scene.points[std::size_t(k) + 1].z, 0) << "point " << k + 1;
    }
    EXPECT_THAT(pointsOf(1), ElementsAre(1, 2, 3));
    EXPECT_FALSE(scene.lines[1].isPlane);
    EXPECT_EQ(scene.objectCount, 0);
    EXPECT_EQ(scene.planeCount, 0);
    EXPECT_EQ(settings.currentFileName, path);
    EXPECT_THAT(host.messages(), ElementsAre(ShownMessage{"Info", "Metafile contains 1 lines and 3 points."}));
    EXPECT_FALSE(host.hourglass);
    // The flag alone would also be false if the hourglass had not been touched; the recorded event
    // shows that it was used and then taken away.
    EXPECT_NE(host.lastOf(HostEvent::Kind::Hourglass), nullptr);
}

// Kept y values 0 and 40 have their middle at 20, so the first point lies at -20. Negated they are
// 0 and -40 with the middle at -20, so it lies at 20. An unknown flag does not stop the import: y
// is kept, and the report comes twice because both passes meet the flag.
TEST_F(GemImport, TransformFlagDecidesTheSignOfY)
{
    struct Case {
        std::uint16_t transform;
        double firstY;
        std::vector<std::string> messages;
    };
    // Two points (0, 0) and (0, 40): centred, the first lies at -20 when y is kept.
    const Case cases[] = {
        {0, -20, {"Metafile contains 1 lines and 2 points."}},
        {2, 20, {"Metafile contains 1 lines and 2 points."}},
        {1, -20, {"Unknown Coordinates.", "Unknown Coordinates.", "Metafile contains 1 lines and 2 points."}},
    };
    for (const Case& c : cases) {
        host.events.clear();
        import(Metafile(c.transform).polyline({{0, 0}, {0, 40}}).end());
        EXPECT_EQ(scene.points[1].y, c.firstY) << "transform " << c.transform;
        EXPECT_EQ(messageTexts(), c.messages) << "transform " << c.transform;
    }
}

// A filled area becomes a plane or a plain polyline depending on the fill state at its place in
// the file. That state starts from scene.showPlanes, is changed by style records and is written
// back at the end, so showPlanes may differ from what the area itself was stored as.
TEST_F(GemImport, FillStateDecidesBetweenPlaneAndPolyline)
{
    struct Case {
        const char* sketch;
        bool filledBefore;                 // showPlanes before the import
        std::vector<std::uint16_t> before; // interior styles before the area
        std::vector<std::uint16_t> after;  // and after it
        bool plane;
        bool filledAfter;
    };
    const Case cases[] = {
        {"hollow, no style record", false, {}, {}, false, false},
        {"filled, no style record", true, {}, {}, true, true},
        {"style 0", true, {0}, {}, false, false},
        {"style 1", false, {1}, {}, true, true},
        {"style 2 then 0", false, {2, 0}, {}, false, false},
        // The counting pass must not change the state the storing pass starts from.
        {"style 1 only after the area", false, {}, {1}, false, true},
    };
    for (const Case& c : cases) {
        scene.showPlanes = c.filledBefore;
        // Cleared for each case, so a set bit afterwards comes from the import. The second case
        // has no style record and still expects the bit, which shows that it follows showPlanes.
        settings.optionFlags &= ~option::planes;
        Metafile metafile;
        // Index 10 is red in the standard table; the colour check at the end of the loop depends
        // on it.
        metafile.fillColourIndex(10);
        for (std::uint16_t style : c.before)
            metafile.interiorStyle(style);
        metafile.filledArea(triangle);
        for (std::uint16_t style : c.after)
            metafile.interiorStyle(style);
        import(metafile.end());
        // A hollow area is kept as an entry and not dropped, so there is one line whatever the
        // style.
        ASSERT_EQ(scene.lineCount, 1) << c.sketch;
        const LineEntry& entry = scene.lines[1];
        EXPECT_EQ(entry.isPlane, c.plane) << c.sketch;
        EXPECT_EQ(scene.planeCount, c.plane ? 1 : 0) << c.sketch;
        EXPECT_EQ(scene.showPlanes, c.filledAfter) << c.sketch;
        EXPECT_EQ(settings.has(option::planes), c.filledAfter) << c.sketch;
        if (c.plane) {
            EXPECT_EQ(gdi::Colour(entry.red, entry.green, entry.blue), gdi::Colour(255, 0, 0)) << c.sketch;
        }
    }
}

// Index 1 is the first table entry and 16 the last. 0 falls to the first entry, 40 and 65535 to
// the last, so each of them stays inside the table. 65535 also shows that the index is not taken
// as a negative 16-bit number, which would end at black instead of white.
TEST_F(GemImport, FillColourIndexSelectsTableEntries)
{
    struct Case {
        std::uint16_t index;
        gdi::Colour colour;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},       {1, {0, 0, 0}},       {2, {128, 0, 0}},       {9, {130, 130, 130}},
        {13, {0, 0, 255}},    {16, {255, 255, 255}}, {40, {255, 255, 255}}, {65535, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        import(Metafile().interiorStyle(1).fillColourIndex(c.index).filledArea(triangle).end());
        const LineEntry& entry = scene.lines[1];
        EXPECT_EQ(gdi::Colour(entry.red, entry.green, entry.blue), c.colour) << "index " << c.index;
    }
}

TEST_F(GemImport, ColourRepresentationRedefinesAnEntryForThisImportOnly)
{
    // Entry 2 (index 3) becomes 1000, 500, 0 of 1000; values beyond 1000 give 255.
    import(Metafile()
               .colourRepresentation(3, 1000, 500, 4000)
               .interiorStyle(1)
               .fillColourIndex(3)
               .filledArea(triangle)
               .end());
    // 500 * 255 / 1000 is 127.5 and is cut to 127; 4000 would give 1020 and is capped at 255.
    EXPECT_EQ(gdi::Colour(scene.lines[1].red, scene.lines[1].green, scene.lines[1].blue), gdi::Colour(255, 127, 255));

    // The next import starts from the standard table again.
    import(Metafile().interiorStyle(1).fillColourIndex(3).filledArea(triangle).end());
    // If colour records wrote into a table that outlives the import, this would still be 255, 127,
    // 255.
    EXPECT_EQ(gdi::Colour(scene.lines[1].red, scene.lines[1].green, scene.lines[1].blue), gdi::Colour(0, 128, 0));
}

// The integer 6 in the unknown record equals the polyline opcode, and the 9 after the polyline's
// vertices equals that of a filled area. An importer that skipped by a wrong number of words could
// take them for record heads and produce wrong entries. In the record with opcode 25 the vertex
// has to be stepped over before the index 10 is found.
TEST_F(GemImport, OtherRecordsAreSkippedByTheirCounts)
{
    // An unknown record with 2 vertices and 1 integer is 5 words after its head; a
    // polyline with integers after its vertices; attribute records carrying extra words.
    import(Metafile(2, 7)
               .record(104, {{7, 7}, {8, 8}}, {0x0006})
               .record(6, {{0, 0}, {10, 0}}, {0x0009, 0x0003})
               .record(25, {{1, 1}}, {10, 99})
               .record(23, {}, {})
               .record(9, {{0, 0}, {10, 10}, {0, 10}}, {})
               .end());
    ASSERT_EQ(scene.lineCount, 2);
    EXPECT_EQ(scene.pointCount, 5);
    EXPECT_THAT(pointsOf(1), ElementsAre(1, 2));
    // The area keeps its three corners as they are; no closing point is added.
    EXPECT_THAT(pointsOf(2), ElementsAre(3, 4, 5));
    EXPECT_FALSE(scene.lines[2].isPlane) << "a style record without its integer changes nothing";
}

TEST_F(GemImport, RecordsEndAtTheEndWordOrTheEndOfTheData)
{
    Metafile metafile;
    // The second triangle lies behind the end word, so reading on would give two entries.
    metafile.polyline(triangle).end().polyline(triangle);
    import(metafile);
    EXPECT_EQ(scene.lineCount, 1) << "nothing after the end word is read";

    import(Metafile().polyline(triangle).polyline({{1, 1}, {2, 2}}));
    EXPECT_EQ(scene.lineCount, 2) << "without an end word the data's end ends the records";
    EXPECT_THAT(pointsOf(2), ElementsAre(4, 5)) << "points are never shared between entries";
}

// Both tables are sized from the counted totals plus the caller's reserve: 3 + 70 points and 2
// lines. maxLinePoints follows the longest entry, here the second one, so the count has to cover
// the whole file before anything is stored.
TEST_F(GemImport, TablesAreSizedByTheCountingPass)
{
    std::vector<Metafile::Vertex> long_line;
    for (std::uint16_t k = 0; k < 70; ++k)
        long_line.push_back({k, std::uint16_t(k % 2)});
    scene.pointReserve = 500;
    scene.lineReserve = 300;
    import(Metafile().polyline(triangle).polyline(long_line).end());
    EXPECT_EQ(scene.maxLinePoints, 70);
    EXPECT_EQ(scene.pointCapacity, 73 + 500);
    EXPECT_EQ(scene.lineCapacity, 2 + 300);
    EXPECT_EQ(scene.lines[2].count, 70);
    // Entry 1 holds points 1 to 3 and entry 2 points 4 to 73, so position 70 gives 3 + 70.
    EXPECT_EQ(scene.pointOf(2, 70), 73);
}

// A file that is no metafile does not end the import at once: each pass reports it, then the empty
// result is reported and the start object takes its place.
TEST_F(GemImport, TextFileIsNoMetafileInEitherPass)
{
    EXPECT_EQ(importFile("BEGINOBJECT,Haus\r\nENDOBJECT\r\n"), ImportResult::StartObject);
    EXPECT_THAT(messageTexts(), ElementsAre("No GEM-Metafile.", "No GEM-Metafile.", "No lines/points detected."));
    EXPECT_EQ(host.messages()[0].title, "Error");
    EXPECT_TRUE(isStartObject(scene));
}

// Transform 5 is unknown just as 1 is. Its report is titled as information because the drawing is
// still loaded, while the text file's messages are titled as errors.
TEST_F(GemImport, MessagesInGerman)
{
    useGerman();
    importFile("kein Metafile");
    import(Metafile(5).interiorStyle(1).filledArea(triangle).end());
    EXPECT_THAT(host.messages(), ElementsAre(ShownMessage{"Fehler", "Kein GEM-Metafile."},
                                             ShownMessage{"Fehler", "Kein GEM-Metafile."},
                                             ShownMessage{"Fehler", "Keine Linien/Punkte gefunden."},
                                             ShownMessage{"Info", "Unbekanntes Koordinatensystem."},
                                             ShownMessage{"Info", "Unbekanntes Koordinatensystem."},
                                             ShownMessage{"Info", "Metafile geladen mit 1 Linien und 3 Punkten."}));
}

TEST_F(GemImport, DamagedFilesEndWithTheStartObject)
{
    struct Case {
        const char* sketch;
        std::string bytes;
        std::string message;
    };
    Metafile pastEnd;
    pastEnd.polyline(triangle);
    // The head announces 5 vertices, which need 10 words, but 4 follow. The triangle before it is
    // complete, so the message has to name record 2, counted from 1.
    pastEnd.words.insert(pastEnd.words.end(), {6, 5, 0, 0, 1, 2, 3, 4});
    Metafile longIntegers;
    longIntegers.record(25, {}, {});
    // A record without data is just its head, so the last four words are that head and size() - 2
    // is the integer count.
    longIntegers.words[longIntegers.words.size() - 2] = 3; // claims three integers, holds none
    Metafile cutHead;
    cutHead.polyline(triangle);
    // Two of the four head words, so the counts cannot be read completely.
    cutHead.words.insert(cutHead.words.end(), {6, 1});
    // The cut header is given with its length 4 because its zero byte would otherwise end the
    // string. Byte 2 of a file is the low byte of the header length, so 0x30 claims 48 words where
    // 4 exist. A single byte after the last whole word is ignored, and that case is the one that
    // loads a drawing.
    const Case cases[] = {
        {"vertices past the end", pastEnd.bytes(), "Record 2 (opcode 6) runs past the end of the file. GEM-Metafile?"},
        {"integers past the end", longIntegers.bytes(), "Record 1 (opcode 25) runs past the end of the file. GEM-Metafile?"},
        {"record head cut", cutHead.bytes(), "Record 2 incomplete. GEM-Metafile?"},
        {"header cut", std::string("\xff\xff\x18\x00", 4), "Header incomplete. GEM-Metafile?"},
        {"header longer than the file", Metafile(2, 4).bytes().replace(2, 1, "\x30"), "Header longer than the file. GEM-Metafile?"},
        {"odd last byte only", Metafile().polyline(triangle).bytes() + "\x06", "Metafile contains 1 lines and 3 points."},
        {"entries without points", Metafile().polyline({}).filledArea({}).end().bytes(), "No lines/points detected."},
    };
    for (const Case& c : cases) {
        host.events.clear();
        importFile(c.bytes);
        EXPECT_THAT(messageTexts(), ElementsAre(c.message)) << c.sketch;
        // The scene is not reset between cases, so the last case has to replace the drawing loaded
        // by the case before it.
        EXPECT_EQ(isStartObject(scene), c.message.find("contains") == std::string::npos) << c.sketch;
    }
}

// A path that cannot be opened leaves scene and settings alone, and the empty event list shows
// that neither a message nor an hourglass appears.
TEST_F(GemImport, NoFileNoChange)
{
    scene.pointCount = 53; // stands for whatever was loaded
    settings.currentFileName = "before.3DL";
    std::string missing = (folder / "missing.gem").string();
    EXPECT_EQ(importGem(missing, scene, view, settings, host, 640, 480), ImportResult::NothingDone);
    EXPECT_EQ(scene.pointCount, 53);
    EXPECT_EQ(settings.currentFileName, "before.3DL");
    EXPECT_TRUE(host.events.empty());
}

// An empty path makes importGem ask through the host and write the chosen name back into its
// argument.
TEST_F(GemImport, EmptyPathAsksWithTheGemFilter)
{
    const std::string chosen = writeFile("chosen.gem", Metafile().polyline(triangle).end().bytes());
    host.fileNames.push_back(chosen);
    std::string asked;
    EXPECT_EQ(importGem(asked, scene, view, settings, host, 640, 480), ImportResult::Imported);
    EXPECT_EQ(asked, chosen);
    const HostEvent* dialog = host.lastOf(HostEvent::Kind::OpenDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Load object");
    std::vector<std::string> patterns;
    for (const FileFilter& filter : dialog->filters)
        patterns.push_back(filter.pattern);
    EXPECT_THAT(patterns, ElementsAre("*.3DL", "*.PLG", "*.GEM", "*.*"));

    std::string cancelled;
    host.events.clear();
    // The one queued name was used up by the first dialog, so this one counts as cancelled; the 3
    // points of the earlier import must survive it.
    EXPECT_EQ(importGem(cancelled, scene, view, settings, host, 640, 480), ImportResult::NothingDone);
    EXPECT_EQ(scene.pointCount, 3);
}

} // namespace
} // namespace kuvix::testing
