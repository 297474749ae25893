/*
 * Pins down what load3dl leaves behind for a given text: the scene and its table sizes, the
 * outcome, the settings, and what the host was asked to show. Short texts go through the fixture's
 * load, and two tables of cases feed parameterised tests for reading rules and for messages in
 * both languages. Tests about paths, dialogs and unreadable files call load3dl directly, since
 * they need the path itself. Where a result would be long to spell out, two loads are compared
 * through sceneText: a reused scene with a fresh one, a counted block with one whose count is
 * given, a line with its indented twin.
 */
#include "core/text/read_3dl.h"
#include "tests/core/read_3dl_fixture.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace kuvix {
namespace {

using testing::crlf;
using testing::HostEvent;
using testing::load;
using testing::ShownMessage;
using testing::TempFolder;

using Points = std::vector<std::int32_t>;

TEST(Load3dl, ReadsAHouseWithItsViewsLinesAndAClosedPlane)
{
    const std::string path = std::string(KUVIX_TEST_DATA) + "/3dl/house.3DL";
    testing::Loaded loaded;
    // load3dl takes the path by reference and may replace it, as it does after a file dialog, so
    // it gets a copy and the original stays available for the comparison with currentFileName.
    std::string asked = path;
    loaded.outcome = load3dl(asked, loaded.scene, loaded.view, loaded.settings, loaded.host);
    EXPECT_EQ(loaded.outcome, LoadOutcome::Read);
    EXPECT_EQ(loaded.host.messages(), std::vector<ShownMessage>{});
    const Scene& scene = loaded.scene;
    EXPECT_EQ(scene.pointCount, 5);
    EXPECT_EQ(scene.lineCount, 2);
    EXPECT_EQ(scene.planeCount, 1);
    EXPECT_EQ(scene.objectCount, 1);
    EXPECT_EQ(scene.plotPointCount, 5);
    EXPECT_TRUE(scene.showPlanes);
    EXPECT_EQ(scene.findKeyword, "Haus");
    EXPECT_EQ(scene.presets, (std::vector<std::string>{"Haus,-5,80,-5,60,0,20,10,0,100,500,500"}));
    EXPECT_EQ(loaded.pointLabel(2), "B");
    EXPECT_EQ(loaded.point(3).x, 10);
    EXPECT_EQ(loaded.point(3).y, 10);
    EXPECT_EQ(loaded.lineLabel(1), "Haus/Wand");
    EXPECT_EQ(loaded.pointsOf(1), (Points{1, 2, 3, 4, 1}));
    // The roof was written open: the reader closes it.
    EXPECT_TRUE(loaded.line(2).isPlane);
    // Closing repeats the first number at the end, so 4,3,5 becomes 4,3,5,4 and the entry's count
    // is one higher than the number of points written.
    EXPECT_EQ(loaded.pointsOf(2), (Points{4, 3, 5, 4}));
    EXPECT_EQ(loaded.line(2).red, 255);
    EXPECT_EQ(loaded.settings.currentFileName, path);
    // Tables sized exactly.
    EXPECT_EQ(scene.pointCapacity, 5);
    EXPECT_EQ(scene.lineCapacity, 2);
    // The longest entry here holds five numbers, yet maxLinePoints is 38. Shorter entries do not
    // lower it, which is why tests that want an entry's count to show in the sizes use counts
    // above 38.
    EXPECT_EQ(scene.maxLinePoints, 38);
}

TEST(Load3dl, ReadsFilesWhoseLinesEndInLineFeedsAlone)
{
    // Written by an editor of this system: LF alone, and in the second case mixed with CR LF.
    const std::string path = std::string(KUVIX_TEST_DATA) + "/3dl/unix_line_ends.3DL";
    testing::Loaded fromFile;
    std::string asked = path;
    EXPECT_EQ(load3dl(asked, fromFile.scene, fromFile.view, fromFile.settings, fromFile.host), LoadOutcome::Read);
    EXPECT_EQ(fromFile.host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(fromFile.scene.pointCount, 2);
    EXPECT_EQ(fromFile.scene.lineCount, 1);
    EXPECT_EQ(fromFile.lineLabel(1), "Unix/l");

    // Both line ends occur inside the options, plot and plane blocks, so a reader that settled on
    // one kind for the whole text would join lines or keep a stray CR. The plane 1,2,3 also gets
    // its closing 1.
    const auto mixed = load("OPTIONS\nFIND,Dach\r\nDach,0,350,-1,0,0,0,10,0,100,500,500\nENDOPTIONS\n"
                            "BEGINOBJECT,Haus\r\nBEGINPLOT\na,0,0,0\r\nb,1,0,0\nc,0,1,0\nENDPLOT\n"
                            "BEGINPLANE\nDach,255,0,0,3,1,2,3\r\nENDPLANE\nENDOBJECT");
    EXPECT_EQ(mixed->host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(mixed->scene.findKeyword, "Dach");
    EXPECT_EQ(mixed->scene.presets, (std::vector<std::string>{"Dach,0,350,-1,0,0,0,10,0,100,500,500"}));
    EXPECT_EQ(mixed->scene.pointCount, 3);
    EXPECT_EQ(mixed->pointsOf(1), (Points{1, 2, 3, 1}));
}

// A file of some megabytes is read in pages that the parse gives back behind it as it goes
// (megabytes at a time), and its appended CR may fall just inside or just past
// the file's last page: every point, label and entry must still be read from the file's
// own bytes, with CR LF and LF line ends alike.
TEST(Load3dl, ReadsLargeFilesWholeWhileItsPagesAreGivenBack)
{
    constexpr std::int32_t points = 200000;
    // Line k joins points 2k - 1 and 2k, so there may be at most half as many lines as points. The
    // last line joins 199999 and 200000, which touches the very end of the point table.
    constexpr std::int32_t lines = 100000;
    auto file = [&](std::string_view end, std::size_t padTo) {
        std::string text = "BEGINOBJECT,Big" + std::string(end) + "BEGINPLOT" + std::string(end);
        for (std::int32_t i = 1; i <= points; ++i)
            text += "P" + std::to_string(i) + "," + std::to_string(i % 997) + "," + std::to_string(i / 997) + ",-" +
                    std::to_string(i % 13) + std::string(end);
        text += "ENDPLOT" + std::string(end) + "BEGINLINE" + std::string(end);
        for (std::int32_t k = 1; k <= lines; ++k)
            text += "L" + std::to_string(k) + ",2," + std::to_string(2 * k - 1) + "," + std::to_string(2 * k) +
                    std::string(end);
        text += "ENDLINE" + std::string(end) + "ENDOBJECT" + std::string(end) + "REM ";
        // The padding goes into a closing REM line, so the file can be given an exact length
        // without changing the scene. A text that is already long enough is returned as it is, so
        // padTo = 0 yields the natural size.
        if (text.size() < padTo)
            text += std::string(padTo - text.size(), 'x');
        return text;
    };
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    for (std::string_view end : {std::string_view("\r\n"), std::string_view("\n")}) {
        // Rounding down and adding one gives a page border strictly above the natural size, so
        // even the smallest of the three sizes can be reached by padding. With pages of 4096 bytes
        // and a text of 10000, pages is 3 and the sizes are 12287, 12288 and 12289.
        const std::size_t pages = file(end, 0).size() / page + 1;
        for (std::size_t size : {pages * page - 1, pages * page, pages * page + 1}) {
            const std::string text = file(end, size);
            ASSERT_EQ(text.size(), size);
            const auto loaded = load(text);
            const std::string what = std::string(end == "\n" ? "LF" : "CR LF") + ", " + std::to_string(size) + " bytes";
            // These are assertions that stop the test, because the loops below index the tables up
            // to the expected counts. Inside the loops they also keep one bad page from printing
            // hundreds of thousands of failures.
            ASSERT_EQ(loaded->outcome, LoadOutcome::Read) << what;
            EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{}) << what;
            ASSERT_EQ(loaded->scene.pointCount, points) << what;
            ASSERT_EQ(loaded->scene.lineCount, lines) << what;
            for (std::int32_t i = 1; i <= points; ++i) {
                const Point3& point = loaded->point(i);
                ASSERT_EQ(loaded->pointLabel(i), "P" + std::to_string(i)) << what;
                // The coordinates are small whole numbers, which a double holds exactly, so plain
                // equality is enough. Point 1000 is written as 3,1,-12. A multiple of 13 is
                // written as -0, which compares equal to 0.
                ASSERT_EQ(point.x, i % 997) << what << ", point " << i;
                ASSERT_EQ(point.y, i / 997) << what << ", point " << i;
                ASSERT_EQ(point.z, -(i % 13)) << what << ", point " << i;
            }
            for (std::int32_t k = 1; k <= lines; ++k) {
                ASSERT_EQ(loaded->lineLabel(k), "Big/L" + std::to_string(k)) << what;
                ASSERT_EQ(loaded->pointsOf(k), (Points{2 * k - 1, 2 * k})) << what << ", entry " << k;
            }
        }
    }
}

// Everything a load leaves in the scene, as text.
std::string sceneText(const testing::Loaded& loaded)
{
    const Scene& scene = loaded.scene;
    std::string text = std::to_string(scene.pointCount) + " points, " + std::to_string(scene.lineCount) + " lines\n";
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = loaded.point(i);
        // std::to_string prints six decimals, so two coordinates that differ by less can give the
        // same text. The test of the quick way therefore compares the points byte by byte as well.
        text += std::string(loaded.pointLabel(i)) + " " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
                std::to_string(point.z) + " " + std::to_string(point.radius) + "\n";
    }
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = loaded.line(k);
        text += std::string(loaded.lineLabel(k)) + (entry.isPlane ? " plane " : " line ") + std::to_string(entry.red) + ":";
        for (std::int32_t number : loaded.pointsOf(k))
            text += " " + std::to_string(number);
        text += "\n";
    }
    return text;
}

// Loads into a scene that held another file keep some of its storage: what they leave must
// be what a load into a fresh scene leaves, whichever file came before.
TEST(Load3dl, ALoadLeavesTheSameSceneWhateverWasLoadedBefore)
{
    auto many = [](std::int32_t points, std::string_view prefix) {
        std::string text = "BEGINOBJECT,Many\r\nBEGINPLOT\r\n";
        for (std::int32_t i = 1; i <= points; ++i)
            text += std::string(prefix) + std::to_string(i) + "," + std::to_string(i) + ",0," + std::to_string(i % 7) + "\r\n";
        text += "ENDPLOT\r\nBEGINLINE\r\n";
        // Entries of four points start at every second point and overlap by two. With 20000 points
        // the last one starts at 19997, which makes 9999 lines, and the roof brings the entries to
        // 10000.
        for (std::int32_t i = 1; i + 3 <= points; i += 2)
            text += "l" + std::to_string(i) + ",4," + std::to_string(i) + "," + std::to_string(i + 1) + "," +
                    std::to_string(i + 2) + "," + std::to_string(i + 3) + "\r\n";
        text += "ENDLINE\r\nBEGINPLANE\r\nroof,9,0,0,3,1,2,3\r\nENDPLANE\r\nENDOBJECT";
        return text;
    };
    // The files differ in the number of points, the number of entries and the length of their
    // labels, so storage kept from one load is sometimes too large and sometimes too small for the
    // next. The last file repeats the first.
    const std::string files[] = {
        many(20000, "point"),
        many(15000, "p"),
        crlf({"BEGINOBJECT,Small", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,0,1,0", "ENDPLOT", "BEGINLINE", "x,3,1,2,3",
              "ENDLINE", "ENDOBJECT"}),
        many(19000, "longer-label-"),
        many(20000, "point"),
    };
    // The expected texts come from loads that each start with a new Loaded, so nothing kept from
    // an earlier file can have influenced them.
    std::vector<std::string> fresh;
    for (const std::string& file : files)
        fresh.push_back(sceneText(*load(file)));
    testing::Loaded reused;
    // The order shrinks step by step down to the three-point file, jumps back up to 19000 and
    // 20000 points, and then passes through some files again with a different predecessor. File 3,
    // for instance, follows file 2 once and file 4 once.
    for (std::size_t order : {0, 1, 2, 3, 4, 3, 1, 0}) {
        loadInto(reused, files[order]);
        ASSERT_EQ(reused.outcome, LoadOutcome::Read) << "file " << order;
        ASSERT_EQ(sceneText(reused), fresh[order]) << "file " << order;
    }
}

TEST(Load3dl, ShowsTheProgressAndTheHourglassAndClosesThem)
{
    const auto english = load(crlf({"BEGINOBJECT", "BEGINPLOT", "A,0,0,0", "B,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                                    "ENDLINE", "ENDOBJECT"}));
    const auto& events = english->host.events;
    // front() on an empty list is undefined, so the test has to stop here if nothing was recorded.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().kind, HostEvent::Kind::Hourglass);
    EXPECT_TRUE(events.front().on);
    // The title carries the bare file name, not the temporary folder it was loaded from.
    EXPECT_EQ(english->host.lastOf(HostEvent::Kind::OpenProgress)->text, "Load 3DL-File: test.3dl");
    EXPECT_EQ(english->host.progressTexts(),
              (std::vector<std::string>{"Loading...", "Counting elements.\r\nPlease wait...", "Parsing syntax..."}));
    EXPECT_FALSE(english->host.progressOpen);
    EXPECT_FALSE(english->host.hourglass);

    // This text has a plot block and no lines, yet the progress runs through the same three steps
    // as for a complete object.
    const auto german = load(crlf({"BEGINPLOT", "A,0,0,0", "ENDPLOT"}), Language::German);
    EXPECT_EQ(german->host.lastOf(HostEvent::Kind::OpenProgress)->text, "Lade 3DL-Datei: test.3dl");
    EXPECT_EQ(german->host.progressTexts(),
              (std::vector<std::string>{"Laden...", "Elemente zählen.\r\nBitte warten...", "Syntax analysieren..."}));

    // The player says "Big file" for files beyond 30000 bytes.
    std::string big = crlf({"BEGINOBJECT", "BEGINPLOT"}, true);
    // A line takes 10 to 13 bytes, for example "P0,1,2,3" and its CR LF, so the 3000 points come
    // to about 37900 bytes, well past the 30000 at which the wording changes.
    for (int i = 0; i < 3000; ++i)
        big += "P" + std::to_string(i) + ",1,2,3\r\n";
    big += crlf({"ENDPLOT", "BEGINLINE", "-,2,1,2", "ENDLINE", "ENDOBJECT"});
    ReadOptions player;
    player.variant = ReaderVariant::Player;
    const auto played = load(big, Language::English, player);
    EXPECT_EQ(played->host.progressTexts()[1], "Counting elements.\r\nBig file.\r\nPlease wait...");
    EXPECT_EQ(played->scene.pointCount, 3000);
    // The same bytes read with the default options lack the extra line, so the wording depends on
    // the variant and not on the size alone.
    EXPECT_EQ(load(big)->host.progressTexts()[1], "Counting elements.\r\nPlease wait...");
}

// One row per reading rule: the text, and what a point, an entry and the messages show.
struct ParseCase {
    const char* what;
    std::string text;
    std::int32_t pointCount;
    // Must not exceed the number of entries the text yields, since the test looks this entry up
    // directly.
    std::int32_t line;  // entry to look at
    Points points;      // its point numbers after the load
    std::string label;  // its label
    std::vector<ShownMessage> messages;
};

// GoogleTest finds this operator through the namespace of ParseCase and uses it to name the case
// in a failure. Without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.what; }

class ParseRules : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRules, ReadAsTheFormatSays)
{
    const ParseCase& c = GetParam();
    const auto loaded = load(c.text);
    EXPECT_EQ(loaded->scene.pointCount, c.pointCount);
    // pointsOf and lineLabel index the table without a check of their own here, so a scene with
    // too few entries has to end the test before they are called.
    ASSERT_LE(c.line, loaded->scene.lineCount);
    EXPECT_EQ(loaded->pointsOf(c.line), c.points);
    EXPECT_EQ(loaded->lineLabel(c.line), c.label);
    EXPECT_EQ(loaded->host.messages(), c.messages);
}

// Some results follow from earlier lines of the same text. In the case of local numbers, object A
// has three points, so 1,3 in object B becomes 4,6. With "BEGINLINE,1" one line is read as data
// and "l,40,2,3,1" then stands where ENDLINE is expected. With the empty line in the plot, two
// data lines are counted, but the reader takes "a,0,0,0" and the empty line as those two and meets
// "b,1,0,0" in place of ENDPLOT; the point count is still 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRules,
    ::testing::Values(
        ParseCase{"an object without a name gives labels beginning with a slash",
                  crlf({"BEGINOBJECT", "BEGINPLOT", "A,0,0,0", "B,1,0,0", "ENDPLOT", "BEGINLINE", "Dach,2,1,2", "ENDLINE",
                        "ENDOBJECT"}),
                  2, 1, {1, 2}, "/Dach", {}},
        ParseCase{"missing point fields read as empty fields, the last one is the rest of the line",
                  crlf({"BEGINOBJECT,X", "BEGINPLOT", "A,0,0,0", "B,1,0,0", "ENDPLOT", "BEGINLINE", "L,4,1,2", "ENDLINE",
                        "ENDOBJECT"}),
                  2, 1, {1, 1, 2}, "X/L",
                  // 1,0,0,2: the repeated 0 goes first, then the remaining 0 becomes 1.
                  {{"Optimizing lines: Autocorrection", "Point 0 to point 0 in line no.1 is senseless."},
                   {"Syntax Error", "LINE 1 contained non-existing point no. 0 or below. Replaced by 1."}}},
        ParseCase{"point numbers are local to their object",
                  crlf({"BEGINOBJECT,A", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,0,1,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                        "ENDLINE", "ENDOBJECT", "BEGINOBJECT,B", "BEGINPLOT", "d,0,0,1", "e,1,0,1", "f,0,1,1", "ENDPLOT",
                        "BEGINLINE", "x,2,1,3", "ENDLINE", "ENDOBJECT"}),
                  6, 2, {4, 6}, "B/x", {}},
        ParseCase{"a last ENDOBJECT without a line end still ends the object",
                  crlf({"BEGINOBJECT,A", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2", "ENDLINE",
                        "ENDOBJECT"}),
                  2, 1, {1, 2}, "A/-", {}},
        ParseCase{"a plane of four points is closed with a fifth",
                  crlf({"BEGINOBJECT,P", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,1,1,0", "d,0,1,0", "ENDPLOT", "BEGINPLANE",
                        "f,255,0,0,4,1,2,3,4", "g,255,0,0,5,1,2,3,4,1", "ENDPLANE", "ENDOBJECT"}),
                  4, 2, {1, 2, 3, 4, 1}, "P/g", {}},
        ParseCase{"an unknown point number becomes 1",
                  crlf({"BEGINOBJECT,Haus", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,0,1,0", "ENDPLOT", "BEGINLINE", "-,2,2,3",
                        "-,2,2,7", "ENDLINE", "ENDOBJECT"}),
                  3, 2, {2, 1}, "Haus/-",
                  {{"Error", "Unknown point no.7 in object \"Haus\" line 2 after BEGINLINE. Load sequence will be continued."}}},
        ParseCase{"an opener's own count is used as written: the line after that many is the END line",
                  crlf({"BEGINOBJECT,H", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,0,1,0", "ENDPLOT", "BEGINLINE,1", "-,2,1,2",
                        "l,40,2,3,1", "ENDLINE", "ENDOBJECT"}),
                  3, 1, {1, 2}, "H/-",
                  {{"Error", "Missing ENDLINE in object \"H\" . Load sequence will be continued."}}},
        ParseCase{"comments are skipped inside blocks",
                  crlf({"BEGINOBJECT,R", "REM", "BEGINPLOT", "REM a comment", "a,0,0,0", "b,1,0,0", "ENDPLOT", "BEGINLINE",
                        "REM", "-,2,1,2", "ENDLINE", "ENDOBJECT"}),
                  2, 1, {1, 2}, "R/-", {}},
        ParseCase{"an empty line inside a block is a data line the count did not see",
                  crlf({"BEGINOBJECT,E", "BEGINPLOT", "a,0,0,0", "", "b,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2", "ENDLINE",
                        "ENDOBJECT"}),
                  2, 1, {1, 2}, "E/-",
                  {{"Error", "Missing ENDPLOT in object \"E\". Load sequence will be continued."}}},
        ParseCase{"lines keep the labels and blanks they were written with",
                  crlf({"  BEGINOBJECT,Straße  ", "BEGINPLOT", "  x y ,0,0,0", "b,1,0,0", "ENDPLOT", "BEGINLINE",
                        "  Dach  first,2,1,2  ", "ENDLINE", "ENDOBJECT"}),
                  2, 1, {1, 2}, "Straße/Dach  first", {}}));

TEST(Load3dl, ReadsThePointFormsOfAPlotBlock)
{
    // The style belongs to its block, so one object can mix them while its points are numbered on
    // from 1 to 4. In the SPHERE form the two angles are in degrees and come before the distance;
    // in each of these forms an optional radius may follow as a fourth number.
    const auto loaded = load(crlf({"BEGINOBJECT,S", "BEGINPLOT,SPHERE", "a,90,0,2", "b,0,90,3,0.5", "ENDPLOT",
                                   "BEGINPLOT,ASTRO", "c,6.0000,0,400", "ENDPLOT", "BEGINPLOT,STANDARD", "d,1,2,3,4",
                                   "ENDPLOT", "BEGINLINE", "-,4,1,2,3,4", "ENDLINE", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    ASSERT_EQ(loaded->scene.pointCount, 4);
    // The cosine of 90 degrees computed in doubles is a tiny number and not exactly 0, hence the
    // tolerance. The radii are copied numbers and can be compared exactly.
    EXPECT_NEAR(loaded->point(1).x, 0, 1e-12);
    EXPECT_NEAR(loaded->point(1).y, 2, 1e-12);
    EXPECT_NEAR(loaded->point(2).z, 3, 1e-12);
    EXPECT_EQ(loaded->point(2).radius, 0.5);
    // 6 hours are 90 degrees; the distance 400 becomes sqrt(400) / 10 = 2.
    EXPECT_NEAR(loaded->point(3).x, 0, 1e-12);
    EXPECT_NEAR(loaded->point(3).y, 2, 1e-12);
    EXPECT_EQ(loaded->point(4).z, 3);
    EXPECT_EQ(loaded->point(4).radius, 4);
    // Point 1 was written without a fourth number, which reads as a radius of 0.
    EXPECT_EQ(loaded->point(1).radius, 0);
}

TEST(Load3dl, TakesRightAscensionAsHoursMinutesSeconds)
{
    // 1h 30m 00s is 22.5 degrees, which the format writes as 22.3000 (degrees.mmss) and then
    // uses as decimal degrees.
    const auto loaded = load(crlf({"BEGINPLOT,ASTRO", "s,1.3000,0,100", "t,2.25,30,100", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                                   "ENDLINE"}));
    const double longitude = 22.3 * 3.141592653589793 / 180;
    // The distance of 100 becomes sqrt(100) / 10 = 1, so the expected coordinates are plain sines
    // and cosines without a factor.
    EXPECT_NEAR(loaded->point(1).x, std::cos(longitude), 1e-9);
    EXPECT_NEAR(loaded->point(1).y, std::sin(longitude), 1e-9);
    // 2h 25m: 36.25 degrees = 36 degrees 15 minutes, used as 36.15.
    const double second = 36.15 * 3.141592653589793 / 180;
    const double latitude = 30 * 3.141592653589793 / 180;
    // The second angle is used directly as decimal degrees, without the detour the first one
    // takes: 30 stays 30, so z is sin(30 degrees) = 0.5. The first angle shows in x together with
    // the cosine of the second.
    EXPECT_NEAR(loaded->point(2).x, std::cos(latitude) * std::cos(second), 1e-9);
    EXPECT_NEAR(loaded->point(2).z, std::sin(latitude), 1e-9);
}

TEST(Load3dl, FindsTheFindKeywordAndKeepsEveryViewLine)
{
    const auto loaded = load(crlf({"OPTIONS", "FIND,Haus,Dach", "a,1,2,3", "", "  b,4", "ENDOPTIONS", "BEGINOBJECT",
                                   "BEGINPLOT", "A,0,0,0", "B,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2", "ENDLINE",
                                   "ENDOBJECT"}));
    // The keyword is the whole rest of the FIND line, comma included. The FIND line itself does
    // not become a view, whereas the empty and the indented line do, with their blanks kept.
    EXPECT_EQ(loaded->scene.findKeyword, "Haus,Dach");
    EXPECT_EQ(loaded->scene.presets, (std::vector<std::string>{"a,1,2,3", "", "  b,4"}));
    EXPECT_EQ(loaded->scene.pointCount, 2);
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
}

TEST(Load3dl, AnOptionsBlockWithoutEndTakesEveryLineAndSkipsTheRest)
{
    const auto loaded = load(crlf({"BEGINPLOT", "A,0,0,0", "B,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2", "ENDLINE",
                                   "OPTIONS", "v1,1", "v2,2", "BEGINPLOT", "C,5,5,5", "ENDPLOT"}));
    // Once the block is open, even BEGINPLOT and ENDPLOT are taken as views. Point C is therefore
    // text and not geometry, and the scene keeps the two points read before the block.
    EXPECT_EQ(loaded->scene.presets, (std::vector<std::string>{"v1,1", "v2,2", "BEGINPLOT", "C,5,5,5"}));
    EXPECT_EQ(loaded->scene.pointCount, 2);
}

TEST(Load3dl, MoreThan255ViewsEndTheLoad)
{
    std::string text = "OPTIONS\r\nFIND,x\r\n";
    // The block holds 256 lines with its FIND line, but FIND is not counted as a view, so these
    // 255 lines reach the limit exactly.
    for (int i = 0; i < 255; ++i)
        text += "v" + std::to_string(i) + ",1\r\n";
    const std::string rest = crlf({"ENDOPTIONS", "BEGINOBJECT", "BEGINPLOT", "A,0,0,0", "B,1,0,0", "ENDPLOT", "BEGINLINE",
                                   "-,2,1,2", "ENDLINE", "ENDOBJECT"});
    const auto fits = load(text + rest);
    EXPECT_EQ(fits->host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(fits->outcome, LoadOutcome::Read);
    EXPECT_EQ(fits->scene.presets.size(), 255u);

    // Inserted in front of ENDOPTIONS, the extra line is the 256th view. The load does not simply
    // drop it: it ends as fatal, and the points of the file give way to the 53 of the start
    // object.
    const auto overflows = load(text + "one too many\r\n" + rest);
    EXPECT_EQ(overflows->outcome, LoadOutcome::Fatal);
    EXPECT_EQ(overflows->host.messages(),
              (std::vector<ShownMessage>{{"Fatal File Syntax Error",
                                          "More than 255 saved views in the OPTIONS block. Re-check BEGINPLOT, -LINE and "
                                          "-PLANE definitions."}}));
    EXPECT_EQ(overflows->scene.pointCount, 53);
}

// The structural messages, each from the smallest file that shows it.
struct MessageCase {
    const char* what;
    std::string text;
    std::vector<ShownMessage> english;
    std::vector<ShownMessage> german;
};

std::ostream& operator<<(std::ostream& out, const MessageCase& c) { return out << c.what; }

class StructuralMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(StructuralMessages, AreShownInTheCurrentLanguage)
{
    const MessageCase& c = GetParam();
    // The same text is loaded once per language into separate Loaded objects, so the two lists
    // must agree in number and order and differ in wording alone.
    EXPECT_EQ(load(c.text)->host.messages(), c.english);
    EXPECT_EQ(load(c.text, Language::German)->host.messages(), c.german);
}

// Three points and one line without object lines, used as a building block. It has no line end of
// its own, because crlf adds one when it is passed as an item among others; alone it is a complete
// small file.
const std::string square = crlf({"BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,1,1,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                                 "ENDLINE"});

// A block that the totals skip: they pass a plot block by the next ENDPLOT, while the
// parser takes the broken END line for the plot's end and reads the block. A second object
// whose sweep is estimated generously leaves room for the block's entry.
std::string hiddenBlock(std::string_view opener, std::string_view data, std::string_view end)
{
    // The bare "END" is the broken end line. The empty BEGINPLOT and ENDPLOT pair after the block
    // supplies the ENDPLOT at which the totals resume, so the block's entry and its count of 40
    // are not in the sizes. The sweep in object R, from 0 to 360 in steps of 90, provides the
    // spare room.
    return crlf({"BEGINOBJECT,K", "BEGINPLOT,3,STANDARD", "a,0,0,0", "b,1,0,0", "c,1,1,0", "END", opener, data, end,
                 "BEGINPLOT", "ENDPLOT", "ENDOBJECT", "BEGINOBJECT,R", "BEGINPLOT", "p,0,0,0", "q,1,0,0", "ENDPLOT",
                 "BEGINLINE", "-,2,1,2", "ENDLINE", "=ALPHA ROTATE/P,0,360,90", "ENDOBJECT"});
}

// Both texts name object K, so they fit hiddenBlock as long as its first object keeps that name.
// This message comes first in the lists, as the broken end line stands before the hidden block.
const ShownMessage missingPlotEnd{"Error", "Missing ENDPLOT in object \"K\". Load sequence will be continued."};
const ShownMessage missingPlotEndGerman{"Fehler", "Im Objekt \"K\" ENDPLOT nicht gefunden. Laden wird dennoch fortgesetzt."};

// The messages are compared character by character, including the blank before the full stop after
// some object names. In M7 the count of 0 means that the first plane already stands where ENDPLANE
// is expected, and M8 fails the same way after one copy. In M11 two labels are keywords, one of
// them with blanks around it, yet the message appears once. In the last case both factors are
// valid doubles: x = 1 of point b becomes 1e308, and the second scale takes it past the largest
// double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, StructuralMessages,
    ::testing::Values(
        MessageCase{"M1: a plot style that is not written out in full carries no count",
                    crlf({"BEGINOBJECT,K", "BEGINPLOT,SPHERICAL", "a,0,0,0", "ENDPLOT", "BEGINPLOT", "a,0,0,0", "b,1,0,0",
                          "ENDPLOT", "BEGINLINE", "-,2,1,2", "ENDLINE", "ENDOBJECT"}),
                    {{"Error", "Missing ENDPLOT in object \"K\". Load sequence will be continued."}},
                    {{"Fehler", "Im Objekt \"K\" ENDPLOT nicht gefunden. Laden wird dennoch fortgesetzt."}}},
        MessageCase{"M2: a line the totals never saw is longer than the longest one they counted",
                    hiddenBlock("BEGINLINE,1", "l,40,1,2", "ENDLINE"),
                    {missingPlotEnd,
                     {"Error", "Line counter too high (>38) in object \"K\" line 1 after BEGINLINE. Load sequence will be "
                               "continued."}},
                    {missingPlotEndGerman,
                     {"Fehler", "In Objekt \"K\" Zeile 1 nach BEGINLINE: Linienzähler zu hoch (>38). Laden wird dennoch "
                                "fortgesetzt."}}},
        MessageCase{"M3", crlf({"BEGINOBJECT,K", square, "BEGINLINE", "l,2,9,2", "ENDLINE", "ENDOBJECT"}),
                    {{"Error", "Unknown point no.9 in object \"K\" line 1 after BEGINLINE. Load sequence will be continued."}},
                    {{"Fehler", "In Objekt \"K\" Zeile 1 nach BEGINLINE: Punktnr.9 unbekannt. Laden wird dennoch "
                                "fortgesetzt."}}},
        MessageCase{"M4", crlf({"BEGINOBJECT,K", square, "BEGINLINE,1", "l,2,1,2", "l,2,2,3", "ENDLINE", "ENDOBJECT"}),
                    {{"Error", "Missing ENDLINE in object \"K\" . Load sequence will be continued."}},
                    {{"Fehler", "In Objekt \"K\" ENDLINE nicht gefunden. Laden wird dennoch fortgesetzt."}}},
        MessageCase{"M5", hiddenBlock("BEGINPLANE,1", "p,1,2,3,40,1,2,3", "ENDPLANE"),
                    {missingPlotEnd,
                     {"Error", "Line counter too high (>38) in object \"K\" line 1 after BEGINPLANE. Load sequence will be "
                               "continued."},
                     {"Optimizing lines: Autokorrektur", "Point 2 to point 1 in line no.1 and back is senseless."},
                     {"Syntax Error", "Plane in line 1 below BEGINPLANE has less than 3 lines."}},
                    {missingPlotEndGerman,
                     {"Fehler", "In Objekt \"K\" Zeile 1 nach BEGINPLANE: Linienzähler zu hoch (>38). Laden wird dennoch "
                                "fortgesetzt."},
                     {"Linienoptimierung: Autokorrektur", "Punkt 2 zu Punkt 1 und zurück in Linie 1 ist redundant."},
                     {"Strukturfehler", "Fläche in Zeile 1 nach BEGINPLANE enthält weniger als 3 Linien."}}},
        MessageCase{"M6", crlf({"BEGINOBJECT,K", square, "BEGINPLANE", "p,1,2,3,4,1,2,3,1", "q,1,2,3,4,1,2,3,5", "ENDPLANE",
                                "ENDOBJECT"}),
                    {{"Error", "Unknown point no.5 in object \"K\" line 2 after BEGINPLANE. Load sequence will be continued."}},
                    {{"Fehler", "In Objekt \"K\" Zeile 2 nach BEGINPLANE: Punktnr.5 unbekannt. Laden wird dennoch "
                                "fortgesetzt."}}},
        MessageCase{"M7", crlf({"BEGINOBJECT,K", square, "BEGINPLANE,0", "p,1,2,3,4,1,2,3,1", "ENDPLANE", "ENDOBJECT"}),
                    {{"Error", "Missing ENDPLANE in object \"K\" . Load sequence will be continued."}},
                    {{"Fehler", "In Objekt \"K\" ENDPLANE nicht gefunden. Laden wird dennoch fortgesetzt."}}},
        MessageCase{"M8", crlf({"BEGINOBJECT,K", square, "BEGINCOPY,1", "c,1,0,0", "c,2,0,0", "ENDCOPY", "ENDOBJECT"}),
                    {{"Error", "Missing ENDCOPY in object \"K\" . Load sequence will be continued."}},
                    {{"Fehler", "In Objekt \"K\" ENDCOPY nicht gefunden. Laden wird dennoch fortgesetzt."}}},
        MessageCase{"M9 names the command upper-cased",
                    crlf({"BEGINOBJECT,K", square, "=Spin,1,2,3", "ENDOBJECT"}),
                    {{"Error", "Command SPIN not known in object \"K\". Load sequence will be continued."}},
                    {{"Fehler", "Funktion SPIN unbekannt in Objekt \"K\". Laden wird dennoch fortgesetzt."}}},
        MessageCase{"M10", crlf({"BEGINOBJECT,K", square}),
                    {{"Error", "Missing ENDOBJECT for object \"K\". Load sequence will be continued."}},
                    {{"Fehler", "Für Objekt \"K\" ENDOBJECT nicht gefunden. Laden wird dennoch fortgesetzt."}}},
        MessageCase{"M11 once, however many labels are keywords",
                    crlf({"BEGINOBJECT,K", "BEGINPLOT", "ENDLINE,0,0,0", " BEGINPLOT ,1,0,0", "ENDPLOT", "BEGINLINE",
                          "-,2,1,2", "ENDLINE", "ENDOBJECT"}),
                    {{"Information", "Syntaxerror detected: Labelnames contain 3DL-commands. Missing END...-command?"}},
                    {{"Information", "Verdacht auf Syntaxfehler: Suchtext enthält 3DL-Kommandos. Fehlende END-Kommandos?"}}},
        MessageCase{"M12 for a rotation step of 0", crlf({"BEGINOBJECT,K", square, "=ALPHA ROTATE,0,360,0", "ENDOBJECT"}),
                    {{"Fatal File Syntax Error",
                      "Division by zero: rotation step 0. Re-check BEGINPLOT, -LINE and -PLANE definitions."}},
                    {{"Fataler Syntaxfehler", "Division durch 0: Winkelschritt 0. Überprüfe die Definitionsbereiche "
                                              "BEGINPLOT, -LINE und -PLANE."}}},
        MessageCase{"M12 for CENTER without points", crlf({"BEGINOBJECT,K", "=CENTER", square, "ENDOBJECT"}),
                    {{"Fatal File Syntax Error", "Division by zero: CENTER of an object without points. Re-check BEGINPLOT, "
                                                 "-LINE and -PLANE definitions."}},
                    {{"Fataler Syntaxfehler", "Division durch 0: CENTER ohne Punkte. Überprüfe die Definitionsbereiche "
                                              "BEGINPLOT, -LINE und -PLANE."}}},
        // An infinite coordinate could be neither shown nor written back as a number.
        MessageCase{"M12 for a coordinate of 1e309",
                    crlf({"BEGINOBJECT,K", "BEGINPLOT", "a,0,0,0", "b,1e309,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                          "ENDLINE", "ENDOBJECT"}),
                    {{"Fatal File Syntax Error", "Number out of range. Re-check BEGINPLOT, -LINE and -PLANE definitions."}},
                    {{"Fataler Syntaxfehler", "Zahl außerhalb des Wertebereichs. Überprüfe die Definitionsbereiche "
                                              "BEGINPLOT, -LINE und -PLANE."}}},
        MessageCase{"M12 for a scale that overflows", crlf({"BEGINOBJECT,K", square, "=SCALE,1e308,1,1", "=SCALE,1e308,1,1",
                                                             "ENDOBJECT"}),
                    {{"Fatal File Syntax Error", "Number out of range. Re-check BEGINPLOT, -LINE and -PLANE definitions."}},
                    {{"Fataler Syntaxfehler", "Zahl außerhalb des Wertebereichs. Überprüfe die Definitionsbereiche "
                                              "BEGINPLOT, -LINE und -PLANE."}}}));

TEST(Load3dl, ABlockWithoutEndIsCountedToTheEndOfTheText)
{
    // Neither the line block nor the object is closed here. The count runs to the end of the text
    // and leaves out the comment, giving two entries, and the two missing ends are reported from
    // the inside out.
    const auto loaded = load(crlf({"BEGINOBJECT,K", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "ENDPLOT", "BEGINLINE", "-,2,1,2",
                                   "REM", "-,2,2,1"}));
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
    EXPECT_EQ(loaded->scene.lineCount, 2);
    EXPECT_EQ(loaded->host.messages(),
              (std::vector<ShownMessage>{{"Error", "Missing ENDLINE in object \"K\" . Load sequence will be continued."},
                                         {"Error", "Missing ENDOBJECT for object \"K\". Load sequence will be continued."}}));
}


// The sizes of a load come from the counts of its entries. For a block without a count they
// are taken while its lines are counted, for one with a count they are read again: the same
// block must give the same scene, the same sizes and the same messages either way, also where
// the counted lines are not the lines a reader returns (an empty line, an opener inside).
// Counts above 38 and a sweep after the block make every one of those counts show.
TEST(Load3dl, ABlockReadsTheSameWhetherItsOpenerGivesItsCountOrItIsCounted)
{
    // counted has to match what the reader's own count would give, since it is written into the
    // opener of the second file. A wrong number would compare two different files.
    struct Case {
        const char* what;
        std::vector<std::string> body; // between BEGINLINE (or BEGINPLANE) and its end
        int counted;                   // the data lines the reader counts: no empty lines, no comments
        bool planes = false;
    };
    // With 45 and 41 numbers, both long entries exceed 38 and so raise maxLinePoints. The plane
    // starts and ends with point 1, so closing it adds nothing to its count.
    const std::string longLine = "long,45,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1";
    const std::string longPlane = "roof,9,8,7,41,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1";
    // In the case with an empty line the count is 3, but the reader returns "a", the empty line
    // and the long line as its three, so "b" stands where ENDLINE is expected. Both files have to
    // go wrong in that same way. An opener inside the block counts as data, and ENDLINE inside a
    // comment does not end the block.
    const std::vector<Case> cases{
        {"plain entries", {"a,2,1,2", longLine, "b,3,1,2,3"}, 3},
        {"comments among them", {"REM x", "a,2,1,2", "REM", longLine}, 2},
        {"an empty line among them", {"a,2,1,2", "", longLine, "b,3,2,3,4"}, 3},
        {"blank lines after the last", {"a,2,1,2", longLine, "  ", ""}, 2},
        {"the end word in a comment", {"a,2,1,2", "REM ENDLINE here", longLine}, 2},
        {"an opener inside the block", {"a,2,1,2", "BEGINPLOT,STANDARD", longLine}, 3},
        {"fields missing and odd counts", {"x", "y,", "z,-4,1,2", " w,40.5,1,2 ", longLine}, 5},
        {"planes with their colours", {"p,1,2,3,4,1,2,3,4", longPlane, "q,1,2", "r,1,2,3"}, 4, true},
        {"planes after an empty line", {"p,1,2,3,4,1,2,3,4", "", longPlane}, 2, true},
    };
    for (const Case& c : cases) {
        const std::string opener = c.planes ? "BEGINPLANE" : "BEGINLINE";
        // The two files differ in the opener line alone, for example "BEGINLINE" against
        // "BEGINLINE,3". The sweeps at the end multiply the entries, so a miscounted entry would
        // change the capacities as well.
        auto file = [&](const std::string& openerLine) {
            std::string text = crlf({"BEGINOBJECT,K", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,0,1,0", "d,1,1,0", "ENDPLOT"}, true);
            text += openerLine + "\r\n";
            for (const std::string& line : c.body)
                text += line + "\r\n";
            text += (c.planes ? "ENDPLANE" : "ENDLINE");
            text += "\r\n=GAMMA ROTATE/P,0,360,90\r\n=BETA ROTATE,0,90,30\r\nENDOBJECT";
            return text;
        };
        const auto counted = load(file(opener));
        const auto given = load(file(opener + "," + std::to_string(c.counted)));
        EXPECT_EQ(counted->outcome, given->outcome) << c.what;
        // The sizes are compared on their own because sceneText shows just the used part of the
        // tables. A wrong estimate that still left enough room would otherwise go unnoticed.
        EXPECT_EQ(counted->scene.maxLinePoints, given->scene.maxLinePoints) << c.what;
        EXPECT_EQ(counted->scene.pointCapacity, given->scene.pointCapacity) << c.what;
        EXPECT_EQ(counted->scene.lineCapacity, given->scene.lineCapacity) << c.what;
        EXPECT_EQ(counted->host.messages(), given->host.messages()) << c.what;
        EXPECT_EQ(sceneText(*counted), sceneText(*given)) << c.what;
    }
}
// Data lines of the common shape are read straight from the text, every other line
// through the general reader. A blank in front of a line (which trimming drops) sends it the
// general way, so each line below must give the same scene, sizes and messages with and
// without one: the plain shapes, and the near misses that only the general way reads right.
// The lines stand in blocks without a count, so that the block counting reads them too, and
// a sweep after them makes the counts of the entries show in the sizes.
TEST(Load3dl, ADataLineReadsTheSameTheQuickWayAsTheGeneralWay)
{
    struct Case {
        const char* what;
        // Goes into the text after BEGIN and END, so it has to be spelled exactly as in the
        // keywords.
        const char* block; // PLOT, LINE or PLANE
        std::string line;
    };
    // The cases sit on both sides of what a short path could accept: plain numbers next to numbers
    // with eight or more digits, signs, blanks, exponents and empty fields, and counts that are
    // too small, too large, zero or negative. No expected result is given, because the indented
    // line supplies it.
    const std::vector<Case> cases{
        {"a point", "PLOT", "P1,1.2500,-37.5,0.0001"},
        {"a point with a radius", "PLOT", "P1,1,2,3,0.75"},
        {"short forms of numbers", "PLOT", "p,.5,5.,-0.0"},
        {"seven digits on each side", "PLOT", "p,1234567.7654321,-9999999,0.0000001"},
        {"eight digits", "PLOT", "p,12345678.5,1.12345678,0"},
        {"many digits", "PLOT", "p,1.123456789012345678,0.1000000000000000055511151231257827,3"},
        {"exponents", "PLOT", "p,1e3,2.5E-2,1e"},
        {"a sign, a blank, a tab, junk", "PLOT", "p,+2, 1.5,\t3,7abc"},
        {"empty fields", "PLOT", "p,,2,"},
        {"more fields than a point has", "PLOT", "p,1,2,3,4,5"},
        {"too few fields", "PLOT", "p,1,2"},
        {"a blank at the end", "PLOT", "p,1,2,3 "},
        {"a comma in front of the line end", "PLOT", "p,1,2,3,"},
        {"a lone CR in the label", "PLOT", "p\rq,1,2,3"},
        {"a label of 70 bytes", "PLOT", std::string(70, 'x') + ",1,2,3"},
        {"a label starting like a comment", "PLOT", "REMOTE,1,2,3"},
        {"a line", "LINE", "Row7,5,1,2,3,4,1"},
        {"a line of one point", "LINE", "r,1,3"},
        {"a count of 0", "LINE", "r,0,1,2"},
        {"a negative count", "LINE", "r,-2,1,2"},
        {"fewer numbers than the count", "LINE", "r,4,1,2"},
        {"more numbers than the count", "LINE", "r,2,1,2,3"},
        {"a count above the most an entry holds", "LINE", "r,60,1,2"},
        {"an unknown point", "LINE", "r,3,1,2,99"},
        {"a comment", "LINE", "REM 2,1,2"},
        {"point numbers that are not plain", "LINE", "r,4,01,1.5,2e0,+3"},
        {"eight digits in a point number", "LINE", "r,2,00000001,2"},
        {"a blank after the last number", "LINE", "r,2,1,2 "},
        {"a lone CR after the last number", "LINE", "r,2,1,2\rx"},
        {"no label", "LINE", ",2,1,2"},
        {"a plane", "PLANE", "Tile3,0,128,0,4,1,2,3,4"},
        {"a closed plane", "PLANE", "t,9,8,7,4,1,2,3,1"},
        {"colours beyond a byte", "PLANE", "t,256,-1,1000,3,1,2,3"},
        {"a colour that is not plain", "PLANE", "t,1.5,2,3,3,1,2,3"},
        {"a plane without points", "PLANE", "t,1,2,3"},
        {"a plane of fewer points than its count", "PLANE", "t,1,2,3,4,1,2"},
        {"a plane whose count ends the line", "PLANE", "t,1,2,3,3"},
    };
    for (const Case& c : cases) {
        auto file = [&](const std::string& line) {
            const std::string block = c.block;
            std::string text = "BEGINOBJECT,Q\r\n";
            // A tested point is the first of its plot, ahead of a to d, so a wrongly read line
            // also shifts the numbers of the points after it.
            text += block == "PLOT" ? "BEGINPLOT\r\n" + line + "\r\n" : "BEGINPLOT\r\n";
            text += "a,0,0,0\r\nb,1,0,0\r\nc,0,1,0\r\nd,1,1,0\r\nENDPLOT\r\n";
            // A tested entry stands between two ordinary ones. If reading stopped too early or too
            // late in the line, the entry after it would come out wrong too. The four plotted
            // points make 1 to 4 valid numbers, while 99 is unknown.
            if (block != "PLOT")
                text += "BEGIN" + block + "\r\n" + (block == "LINE" ? "first,4,1,2,3,4" : "first,1,2,3,4,1,2,3,4") +
                        "\r\n" + line + "\r\nlast,2,1,2\r\nEND" + block + "\r\n";
            // Room after the lines, which the quick way reads ahead into.
            text += "=BETA ROTATE,0,90,30\r\nREM " + std::string(100, '-') + "\r\nENDOBJECT";
            return text;
        };
        const auto quick = load(file(c.line));
        // The leading blank is the sole difference between the two texts. It must not reach the
        // label, or the comparison of the scenes would fail for that reason alone.
        const auto general = load(file(" " + c.line));
        EXPECT_EQ(quick->outcome, general->outcome) << c.what;
        EXPECT_EQ(quick->scene.maxLinePoints, general->scene.maxLinePoints) << c.what;
        EXPECT_EQ(quick->scene.pointCapacity, general->scene.pointCapacity) << c.what;
        EXPECT_EQ(quick->scene.lineCapacity, general->scene.lineCapacity) << c.what;
        EXPECT_EQ(quick->host.messages(), general->host.messages()) << c.what;
        EXPECT_EQ(sceneText(*quick), sceneText(*general)) << c.what;
        // The comparisons above do not stop the test, so the two counts may still differ here. The
        // smaller one keeps both lookups inside their tables.
        for (std::int32_t i = 1; i <= std::min(quick->scene.pointCount, general->scene.pointCount); ++i) {
            const Point3& a = quick->point(i);
            const Point3& b = general->point(i);
            // Comparing bytes catches a difference in the last bit, which sceneText rounds away,
            // and tells -0.0 from 0.0, which == does not. It requires a Point3 without padding
            // bytes, as their content would be compared too.
            EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0)
                << c.what << ", point " << i << ": " << a.x << " " << a.y << " " << a.z << " " << a.radius << " against "
                << b.x << " " << b.y << " " << b.z << " " << b.radius;
        }
    }
}

TEST(Load3dl, CommandNamesAreReadWithoutRegardToCase)
{
    // The commands apply in the order they are written. Point 3 goes from 1,1,0 to 2,3,0 by the
    // scale and to 3,4,1 by the move; the other order would give 4,6,4.
    const auto loaded = load(crlf({"BEGINOBJECT,K", square, "=scale,2,3,4", "=Move,1,1,1", "ENDOBJECT"}));
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(loaded->point(3).x, 3);
    EXPECT_EQ(loaded->point(3).y, 4);
    EXPECT_EQ(loaded->point(3).z, 1);
}

TEST(Load3dl, AFileWithoutLinesIsReplacedByTheStartObject)
{
    const auto loaded = load(crlf({"BEGINPLOT", "a,0,0,0", "b,1,0,0", "ENDPLOT"}));
    EXPECT_EQ(loaded->scene.pointCount, 53);
    EXPECT_EQ(loaded->scene.lineCount, 22);
    EXPECT_EQ(loaded->lineLabel(1), "Rahmen");
    // The two points were read without an error but nothing joins them. Falling back to the start
    // object is not a failure in itself, so a caller cannot tell it from the outcome.
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
}

TEST(Load3dl, AnEmptyPathAsksForTheFileAndACancelOnlyRepairs)
{
    testing::Loaded loaded;
    // An empty path is the request for a dialog. No file name has been queued in the host at this
    // point, which makes the dialog end as a cancel.
    std::string path;
    EXPECT_EQ(load3dl(path, loaded.scene, loaded.view, loaded.settings, loaded.host), LoadOutcome::Cancelled);
    const HostEvent* dialog = loaded.host.lastOf(HostEvent::Kind::OpenDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Load object");
    EXPECT_EQ(dialog->text, "noname.3dl");
    ASSERT_EQ(dialog->filters.size(), 3u);
    EXPECT_EQ(dialog->filters[0].description, "Kuvix! objects");
    EXPECT_EQ(dialog->filters[0].pattern, "*.3DL");
    EXPECT_EQ(dialog->filters[1].description, "REND386 objects");
    EXPECT_EQ(dialog->filters[2].description, "All Files");
    EXPECT_EQ(dialog->filters[2].pattern, "*.*");
    // The progress window belongs to reading a file, so a cancelled dialog must not have opened
    // it.
    EXPECT_EQ(loaded.host.lastOf(HostEvent::Kind::OpenProgress), nullptr);
    EXPECT_EQ(loaded.settings.currentFileName, "3DLOGO.3DL");

    // "GEM" adds the metafile filter before the last one; the German dialog has German texts.
    loaded.settings.optionFlags |= option::german;
    // This word in place of a path also opens the dialog, but with one filter more. The variable
    // is passed by reference and receives the file that was chosen.
    std::string gem = "GEM";
    TempFolder folder;
    // The queued name is the host's answer to the next dialog. The file has to exist before the
    // load starts, and folder has to stay alive until the load is over.
    loaded.host.fileNames.push_back(folder.write("chosen.3dl", square));
    EXPECT_EQ(load3dl(gem, loaded.scene, loaded.view, loaded.settings, loaded.host), LoadOutcome::Read);
    // The event is looked up again because the pointer from above belongs to the dialog of the
    // first load.
    dialog = loaded.host.lastOf(HostEvent::Kind::OpenDialog);
    EXPECT_EQ(dialog->title, "Objekt laden");
    ASSERT_EQ(dialog->filters.size(), 4u);
    EXPECT_EQ(dialog->filters[0].description, "Kuvix!-Objekte");
    EXPECT_EQ(dialog->filters[1].description, "REND386-Objekte");
    EXPECT_EQ(dialog->filters[2].description, "Import GEM-Metafile");
    EXPECT_EQ(dialog->filters[2].pattern, "*.GEM");
    EXPECT_EQ(dialog->filters[3].description, "Alle Files");
    // The word "GEM" has been replaced by the full path of the chosen file, so the caller learns
    // what was loaded.
    EXPECT_EQ(gem, (folder.path() / "chosen.3dl").string());
    EXPECT_EQ(loaded.scene.pointCount, 3);
}

TEST(Load3dl, AMissingFileOnlyChecksTheSceneSilently)
{
    testing::Loaded loaded;
    std::string path = "/nonexistent/folder/none.3dl";
    EXPECT_EQ(load3dl(path, loaded.scene, loaded.view, loaded.settings, loaded.host), LoadOutcome::Missing);
    // Not even the hourglass is shown, so the check for the file must come before the first call
    // to the host. The name is still stored in the settings and the scene is still repaired.
    EXPECT_TRUE(loaded.host.events.empty());
    EXPECT_EQ(loaded.settings.currentFileName, path);
    EXPECT_EQ(loaded.scene.pointCount, 53) << "an empty scene falls back to the start object";
}

TEST(Load3dl, AnUnreadableFileIsReportedByEachProgramInItsWay)
{
    TempFolder folder;
    // A folder with a matching name exists, so it is not reported as missing, but it cannot be
    // read as a file.
    std::filesystem::create_directories(folder.path() / "dir.3dl");
    const std::string unreadable = (folder.path() / "dir.3dl").string();
    // A sparse file just over the reader's length (made small here, and once at its real
    // value): refused by its length, never read.
    ReadLimits limits;
    // The limit counts decimal bytes, and 1'000'000 is what the messages below call 1 MB. The
    // default limit, in contrast, is announced as 2 GiB.
    limits.fileBytes = 1'000'000;
    const std::string tooBig = folder.write("big.3dl", "");
    // resize_file extends the empty file with zero bytes. One byte over the limit has to be
    // refused, while the next file, of exactly the limit, has to be accepted.
    std::filesystem::resize_file(tooBig, std::uintmax_t(limits.fileBytes) + 1);
    const std::string fits = folder.write("fits.3dl", "");
    std::filesystem::resize_file(fits, std::uintmax_t(limits.fileBytes));
    const std::string beyond = folder.write("beyond.3dl", "");
    // The cast comes before the addition, so the sum is formed in the wide unsigned type and
    // cannot overflow a narrower one.
    std::filesystem::resize_file(beyond, std::uintmax_t(maxFileBytes) + 1);
    // A FIFO nobody writes to would hold an open for ever, a device would fill the memory.
    const std::string fifo = (folder.path() / "pipe.3dl").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = "/dev/zero";
    // An open that waited on the FIFO would leave the test hanging without a result. The deadline
    // turns that into a failure.
    const testing::Deadline deadline(20);

    struct Case {
        std::string path;
        ReaderVariant variant;
        std::vector<ShownMessage> messages;
    };
    // The outcome is the same throughout, and the variant decides how it is told. The viewer shows
    // an error with the path, the player uses the fatal syntax message, and the saver shows
    // nothing. A file that is too large has its own wording, which names the limit in force.
    const std::vector<Case> cases{
        {unreadable, ReaderVariant::Viewer, {{"Error", "Error while loading " + unreadable}}},
        {tooBig, ReaderVariant::Viewer,
         {{"Error", "Error while loading " + tooBig + ":\r\nThe file is larger than 1 MB, more than a 3DL file may hold."}}},
        {unreadable, ReaderVariant::Player,
         {{"Fatal File Syntax Error",
           "File " + unreadable + " cannot be read. Re-check BEGINPLOT, -LINE and -PLANE definitions."}}},
        {tooBig, ReaderVariant::Player,
         {{"Fatal File Syntax Error",
           "File " + tooBig + " is larger than 1 MB. Re-check BEGINPLOT, -LINE and -PLANE definitions."}}},
        {tooBig, ReaderVariant::Saver, {}},
        {fifo, ReaderVariant::Viewer, {{"Error", "Error while loading " + fifo}}},
        {device, ReaderVariant::Viewer, {{"Error", "Error while loading " + device}}},
        {fifo, ReaderVariant::Player,
         {{"Fatal File Syntax Error",
           "File " + fifo + " cannot be read. Re-check BEGINPLOT, -LINE and -PLANE definitions."}}},
        {device, ReaderVariant::Saver, {}},
    };
    for (const Case& c : cases) {
        testing::Loaded loaded;
        std::string path = c.path;
        ReadOptions options;
        options.variant = c.variant;
        options.limits = limits;
        // Unreadable is expected rather than Fatal even for the player, although its message is
        // titled as a fatal one.
        EXPECT_EQ(load3dl(path, loaded.scene, loaded.view, loaded.settings, loaded.host, options), LoadOutcome::Unreadable)
            << c.path;
        EXPECT_EQ(loaded.host.messages(), c.messages) << c.path;
        // The scene is usable after a refused file too: it holds the start object. The progress
        // window and the hourglass have to be closed on this way out as well.
        EXPECT_EQ(loaded.scene.pointCount, 53) << c.path;
        EXPECT_FALSE(loaded.host.progressOpen);
        EXPECT_FALSE(loaded.host.hourglass);
    }
    // A file of exactly the length is read (a file of zero bytes has nothing drawable).
    testing::Loaded loaded;
    std::string path = fits;
    // The variant is left at its default here, but the lowered limit has to be set again, because
    // these options are new.
    ReadOptions options;
    options.limits = limits;
    EXPECT_EQ(load3dl(path, loaded.scene, loaded.view, loaded.settings, loaded.host, options), LoadOutcome::Read);
    // Beyond 2 GiB by default, said in the user's language.
    testing::Loaded german;
    german.settings.optionFlags |= option::german;
    path = beyond;
    // No options are passed, so the built-in limit applies, and the file of one byte more is
    // refused by its length.
    EXPECT_EQ(load3dl(path, german.scene, german.view, german.settings, german.host), LoadOutcome::Unreadable);
    EXPECT_EQ(german.host.messages(),
              (std::vector<ShownMessage>{{"Fehler", "Fehler beim Laden von " + beyond +
                                                        ":\r\nDie Datei ist größer als 2 GiB, mehr als eine "
                                                        "3DL-Datei fassen kann."}}));
}

TEST(Load3dl, TheSaverShowsNothingButTheProgress)
{
    ReadOptions saver;
    saver.variant = ReaderVariant::Saver;
    // Several faults meet in one text: point 9 is unknown, "l,1,1" has a single point, ENDOBJECT
    // is missing and FOO is no command. The other variants would report faults like these, but
    // here the list of messages has to stay empty.
    const auto loaded = load(crlf({"BEGINOBJECT,K", square, "BEGINLINE", "l,2,1,9", "l,1,1", "ENDLINE", "=FOO,1,2,3"}),
                             Language::English, saver);
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(loaded->host.progressTexts().size(), 3u);
    // Point 9 is replaced by 1, which leaves 1,1, a line from a point to itself, and the second
    // line has one point. Both are removed, so the line from square is the one that remains.
    EXPECT_EQ(loaded->scene.lineCount, 1) << "the repaired lines were deleted without a word";

    // CENTER is harmless here because the points come before it. The step of 0 in the sweep is
    // what ends the load, and the outcome is then the one sign of it that a caller gets.
    const auto fatal = load(crlf({"BEGINOBJECT,K", square, "=CENTER", "=BETA ROTATE,0,90,0"}), Language::English, saver);
    EXPECT_EQ(fatal->outcome, LoadOutcome::Fatal);
    EXPECT_TRUE(fatal->host.messages().empty());
    EXPECT_EQ(fatal->scene.pointCount, 53);
}

TEST(Load3dl, TheReserveOfTheEditorIsAddedToTheExactSizes)
{
    testing::Loaded loaded;
    // The reserves are fields of the scene and have to be set before the load, which reads them
    // while sizing the tables. With the three points and one line of square, the capacities become
    // 3 + 500 = 503 and 1 + 300 = 301.
    loaded.scene.pointReserve = 500;
    loaded.scene.lineReserve = 300;
    testing::loadInto(loaded, square);
    EXPECT_EQ(loaded.scene.pointCapacity, 503);
    EXPECT_EQ(loaded.scene.lineCapacity, 301);
    // Loading the same text again without reserves has to bring the capacities back to 3 and 1, so
    // the larger tables of the load before must not show in them.
    loaded.scene.pointReserve = 0;
    loaded.scene.lineReserve = 0;
    testing::loadInto(loaded, square);
    EXPECT_EQ(loaded.scene.pointCapacity, 3);
    EXPECT_EQ(loaded.scene.lineCapacity, 1);
}

TEST(Load3dl, KeepsTheNameOfTheObjectReadLast)
{
    testing::Loaded loaded;
    // The steps of this test share one Loaded and build on each other: each name checked below is
    // either newly read or left over from the step before.
    testing::loadInto(loaded, crlf({"BEGINOBJECT,Haus", square, "ENDOBJECT", "BEGINOBJECT,Dach", square, "ENDOBJECT"}));
    EXPECT_EQ(loaded.scene.objectName, "Dach");
    // A load ended half-way keeps the name it had reached.
    testing::loadInto(loaded, crlf({"BEGINOBJECT,Turm", "=CENTER", square, "ENDOBJECT"}));
    EXPECT_EQ(loaded.outcome, LoadOutcome::Fatal);
    EXPECT_EQ(loaded.scene.objectName, "Turm");
    // A file without an object line names nothing, and a missing file reads nothing.
    testing::loadInto(loaded, square);
    // The name left from the step before was "Turm", so an empty one shows that a load clears it
    // before reading.
    EXPECT_EQ(loaded.scene.objectName, "");
    testing::loadInto(loaded, crlf({"BEGINOBJECT,Noname", square, "ENDOBJECT"}));
    std::string missing = "/nonexistent/folder/none.3dl";
    // The outcome is of no interest here. A missing file ends the load before anything is read, so
    // the name from the last successful load has to survive.
    load3dl(missing, loaded.scene, loaded.view, loaded.settings, loaded.host);
    EXPECT_EQ(loaded.scene.objectName, "Noname");
}

} // namespace
} // namespace kuvix
