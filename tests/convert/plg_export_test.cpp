/*
 * Checks the export of a scene to PLG, first the text and then the writing of the file. The text
 * tests call plgText and plgColourCode directly on data built in memory. The PlgExport tests run
 * exportPlg against a temporary folder, queue the user's answers and file choices in the host
 * beforehand, and afterwards compare the result, the file's contents and the messages shown. The
 * last test feeds an exported file to importPlg.
 */
#include "convert/plg_export.h"
#include "convert/plg_export_text.h"
#include "convert/plg_import.h"

#include "tests/convert/import_world.h"

#include <gmock/gmock.h>

namespace kuvix::testing {
namespace {

using ::testing::ElementsAre;

// Reads in binary mode so that CR LF arrives unchanged and can be compared with plgText. A file
// that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One entry as a test writes it down. The point numbers count from 1, and a closed plane repeats
// its first point itself, as in {1, 2, 3, 1}; fill does not add it.
struct Line {
    std::vector<std::int32_t> points;
    bool plane;
    gdi::Colour colour;
};

// Builds a scene without a file. The counts are set before allocate, which gets nothing but the
// scene to size the tables by, and the data follows once the tables exist. Index k of the lists
// goes to slot k + 1. The row length is not set here, so the lines must be short enough for the
// scene's default rows.
void fill(Scene& scene, const std::vector<std::array<double, 3>>& points, const std::vector<Line>& lines)
{
    scene.pointCount = std::int32_t(points.size());
    scene.lineCount = std::int32_t(lines.size());
    allocate(scene);
    for (std::size_t k = 0; k < points.size(); ++k) {
        scene.points[k + 1].x = points[k][0];
        scene.points[k + 1].y = points[k][1];
        scene.points[k + 1].z = points[k][2];
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        LineEntry& entry = scene.lines[k + 1];
        entry.count = std::int32_t(lines[k].points.size());
        entry.isPlane = lines[k].plane;
        entry.red = lines[k].colour.red;
        entry.green = lines[k].colour.green;
        entry.blue = lines[k].colour.blue;
        for (std::size_t j = 0; j < lines[k].points.size(); ++j)
            scene.pointOf(std::int32_t(k) + 1, std::int32_t(j) + 1) = lines[k].points[j];
    }
}

TEST(PlgExportText, PointsScaledByFiveAndFlooredThenZeroBasedIndices)
{
    Scene scene;
    // The values tell rounding down from cutting off: -0.1 * 5 = -0.5 becomes -1, not 0, and 1.3 *
    // 5 = 6.5 becomes 6. The value 1e6 checks that large numbers are written without an exponent.
    fill(scene, {{1.3, -0.1, 2}, {0, 0, 0}, {-0.05, 0.19, 1e6}},
         {{{1, 2, 3, 1}, true, {255, 0, 0}}, {{2, 3}, false, {0, 0, 0}}});
    EXPECT_EQ(plgText(scene), "Converted_3DL_object 3 2\r\n"
                              "6 -1 10\r\n"
                              "0 0 0\r\n"
                              "-1 0 5000000\r\n"
                              "0x000D 4 0 1 2 0\r\n"
                              "0x0030 2 1 2\r\n");
}

TEST(PlgExportText, ColourCodeIsTheNearestDefaultPaletteEntry)
{
    struct Case {
        gdi::Colour colour;
        bool plane;
        int code;
    };
    // Black gives 0x00 as a plane but 0x30 as a line, so the code depends on the kind of entry as
    // well as on the colour. The value 250 shares the code of pure white, which shows that no
    // exact match is needed.
    const Case cases[] = {
        {{0, 0, 0}, true, 0x00},       {{0, 0, 0}, false, 0x30},      {{255, 255, 255}, true, 0x13},
        {{250, 250, 250}, true, 0x13}, {{255, 255, 0}, false, 0x3F}, {{190, 190, 190}, true, 0x07},
        {{120, 10, 0}, true, 0x01},
    };
    for (const Case& c : cases) {
        LineEntry entry;
        entry.isPlane = c.plane;
        entry.red = c.colour.red;
        entry.green = c.colour.green;
        entry.blue = c.colour.blue;
        // The casts make the components print as numbers even where they are stored as characters.
        EXPECT_EQ(plgColourCode(entry), c.code)
            << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue) << " plane " << c.plane;
    }
}

class PlgExport : public ImportWorld {
protected:
    void SetUp() override
    {
        // The base class prepares the world first; then the scene is filled with one closed blue
        // triangle, which the tests below export.
        ImportWorld::SetUp();
        fill(scene, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{{1, 2, 3, 1}, true, {0, 0, 255}}});
    }
};

TEST_F(PlgExport, NewFileIsWrittenWithoutAQuestion)
{
    std::string path = (folder / "out.plg").string();
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::Written);
    EXPECT_EQ(readFile(path), plgText(scene));
    // Exactly one message: a question about overwriting would appear here as a second element.
    EXPECT_THAT(host.messages(), ElementsAre(ShownMessage{"Info", "PLG-file exported."}));
}

TEST_F(PlgExport, ExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    std::string path = writeFile("old.plg", "old contents");
    // Answers are queued before the call, since exportPlg asks and reads the reply while it runs.
    host.answers.push_back(Answer::No);
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::NotWritten);
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_THAT(host.messages(), ElementsAre(ShownMessage{"Warning", "File exists. Overwrite?"}));
    // The question is also the last event of any kind, so after a No nothing more is shown.
    EXPECT_EQ(host.events.back().buttons, Buttons::YesNo);

    host.events.clear();
    useGerman();
    host.answers.push_back(Answer::Yes);
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::Written);
    EXPECT_EQ(readFile(path), plgText(scene));
    EXPECT_THAT(host.messages(), ElementsAre(ShownMessage{"Warnung", "Datei existiert. Überschreiben?"},
                                             ShownMessage{"Info", "PLG-Datei exportiert."}));
}

TEST_F(PlgExport, FailureIsReportedAndWritesNothing)
{
    // The folder does not exist, so opening the file fails. There is no file to overwrite either,
    // and the error is the single message.
    std::string path = (folder / "no such folder" / "out.plg").string();
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::Failed);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].title, "Error");
    EXPECT_EQ(host.messages()[0].text, "Error while exporting PLG to " + path + ": No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path));

    host.events.clear();
    useGerman();
    exportPlg(path, scene, settings, host);
    // The sentence is translated, but the reason after the colon is the system's own text and
    // stays English.
    EXPECT_EQ(host.messages()[0].text, "Fehler beim PLG-Export von " + path + ": No such file or directory");
    EXPECT_EQ(host.messages()[0].title, "Fehler");

    // A file the user protected is not replaced, even when the user agrees to overwrite.
    const std::string locked = writeFile("locked.plg", "old contents");
    // This replaces the whole mode with read permission for the owner: writing is refused, while
    // readFile can still check the contents at the end.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    host.events.clear();
    host.answers.push_back(Answer::Yes);
    std::string lockedPath = locked;
    EXPECT_EQ(exportPlg(lockedPath, scene, settings, host), ExportResult::Failed);
    // The German chosen above still applies. The question comes first, so the error is looked up
    // as the last message.
    EXPECT_EQ(host.messages().back().text, "Fehler beim PLG-Export von " + locked + ": Permission denied");
    EXPECT_EQ(readFile(locked), "old contents");
}

TEST_F(PlgExport, EmptyPathAsksForAFile)
{
    std::string path;
    // With no file name queued the dialog yields none, and the export ends as NotWritten. The path
    // stays empty, which is why the second call asks again.
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::NotWritten);
    EXPECT_NE(host.lastOf(HostEvent::Kind::OpenDialog), nullptr);

    const std::string chosen = (folder / "chosen.plg").string();
    host.fileNames.push_back(chosen);
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::Written);
    // The chosen name is written back to the caller's string.
    EXPECT_EQ(path, chosen);
    EXPECT_TRUE(std::filesystem::exists(chosen));
}

TEST_F(PlgExport, ImportReadsTheExportBack)
{
    std::string path = (folder / "round.plg").string();
    ASSERT_EQ(exportPlg(path, scene, settings, host), ExportResult::Written);
    Scene back;
    importPlg(path, back, view, settings, host, 640, 480);
    ASSERT_EQ(back.pointCount, 3);
    ASSERT_EQ(back.lineCount, 1);
    EXPECT_EQ(back.lineLabel(1), "Converted_3DL_object:1/");
    EXPECT_EQ(back.pointLabel(2), "Converted_3DL_object:2");
    // Five times the coordinates, centred on their mean.
    EXPECT_DOUBLE_EQ(back.points[2].x - back.points[1].x, 10);
    EXPECT_DOUBLE_EQ(back.points[3].y - back.points[1].y, 10);
    // The file holds the indices 0 1 2 0, and the import brings them back to numbers from 1.
    const std::vector<std::int32_t> expected{1, 2, 3, 1};
    for (std::int32_t position = 1; position <= 4; ++position)
        EXPECT_EQ(back.pointOf(1, position), expected[std::size_t(position) - 1]);
}

} // namespace
} // namespace kuvix::testing
