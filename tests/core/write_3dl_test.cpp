/*
 * Pins down the text a scene is saved as and how a save treats the user's file. The first tests
 * pass a scene, read from text or built by hand, through sceneText and compare the result with the
 * expected lines; some read it back to see what survives. The fixture's tests call save3dl and
 * chooseFileToSave with a host that plays the user: a queued file name answers the dialog, and the
 * recorded dialogs and messages are examined afterwards. Points, lines and positions in a line
 * count from 1, and a scene's tables are allocated before they are filled.
 */
#include "core/text/write_3dl.h"
#include "tests/core/read_3dl_fixture.h"
#include "tests/support/write_limit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kuvix {
namespace {

using testing::crlf;
using testing::HostEvent;
using testing::load;
using testing::RecordingHost;
using testing::ShownMessage;
using testing::TempFolder;

void setPoint(Scene& scene, std::size_t i, double x, double y, double z, const char* label)
{
    // The whole point is reset first, so a radius from earlier use cannot slip into the text as a
    // fifth field. The label lives in a table of its own beside the points and is set separately.
    Point3& point = scene.points[i];
    point = Point3{};
    point.x = x;
    point.y = y;
    point.z = z;
    scene.pointLabels.set(i, label);
}

std::string contents(const std::string& path)
{
    // Binary mode keeps each CR LF as it stands on disk, so the result can be compared byte for
    // byte. A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SceneText, WritesViewsPointsPolylinesAndPlanesAsOneObject)
{
    // The input differs from the expected text on purpose: the FIND line is not written back, 1e20
    // takes the form 1.0E+020, the unnamed point becomes ".", and the object name Haus moves into
    // the labels of the line and the plane while the object itself is written as STANDARD.
    const auto loaded = load(crlf({"OPTIONS", "FIND,Haus", "Haus,0,350,-1,10,20,0,10,0,100,500,500", "ENDOPTIONS",
                                   "BEGINOBJECT,Haus", "BEGINPLOT", "A,0.5,-2,1e20", "B,1,0,0", ",0,1,0", "ENDPLOT",
                                   "BEGINLINE", "Wand,2,1,2", ",2,2,3", "ENDLINE", "BEGINPLANE", "Dach,255,0,7,4,1,2,3,1",
                                   "ENDPLANE", "ENDOBJECT"}));
    Scene scene = loaded->scene;
    scene.lineLabels.clear(2); // as the editor leaves an unnamed line
    EXPECT_EQ(sceneText(scene), crlf({"OPTIONS", "Haus,0,350,-1,10,20,0,10,0,100,500,500", "ENDOPTIONS",
                                      "BEGINOBJECT,STANDARD", "BEGINPLOT", "A,0.5,-2,1.0E+020", "B,1,0,0", ".,0,1,0",
                                      "ENDPLOT", "BEGINLINE", "Haus/Wand,2,1,2", "-,2,2,3", "ENDLINE", "BEGINPLANE",
                                      "Haus/Dach,255,0,7,4,1,2,3,1", "ENDPLANE", "ENDOBJECT"}));
    // The labels given to unnamed points and lines are kept in the scene.
    EXPECT_EQ(scene.pointLabel(3), ".");
    EXPECT_EQ(scene.lineLabel(2), "-");
}

TEST(SceneText, LeavesOutEmptyBlocksAndTheOptionsWithoutViews)
{
    const auto planesOnly = load(crlf({"BEGINOBJECT,P", "BEGINPLOT", "a,0,0,0", "b,1,0,0", "c,1,1,0", "ENDPLOT", "BEGINPLANE",
                                       "f,1,2,3,4,1,2,3,1", "ENDPLANE", "ENDOBJECT"}));
    const std::string planes = sceneText(planesOnly->scene);
    // An options block would stand ahead of the object, so a text that starts with BEGINOBJECT has
    // none.
    EXPECT_TRUE(planes.starts_with("BEGINOBJECT,STANDARD\r\n")) << planes;
    EXPECT_EQ(planes.find("BEGINLINE"), std::string::npos) << planes;

    // A plane that the analysis turned into a polyline still counts in planeCount; it
    // leaves no empty plane block behind.
    Scene opened;
    // The counts go in before allocate, which is handed nothing but the scene to size its tables
    // from. planeCount is raised only afterwards, so it claims a plane for which no plane data was
    // filled in.
    opened.pointCount = 2;
    opened.lineCount = 1;
    allocate(opened);
    opened.planeCount = 1;
    opened.lines[1].count = 2;
    opened.pointOf(1, 1) = 1;
    opened.pointOf(1, 2) = 2;
    const std::string lines = sceneText(opened);
    EXPECT_EQ(lines.find("BEGINPLANE"), std::string::npos) << lines;
    // ENDOBJECT directly after ENDLINE shows that nothing is written between them. The line was
    // given no label and so appears as "-", with 2 as its number of points and then the points 1
    // and 2.
    EXPECT_NE(lines.find("BEGINLINE\r\n-,2,1,2\r\nENDLINE\r\nENDOBJECT"), std::string::npos) << lines;
}

TEST(SceneText, NumbersKeepFifteenDigitsInTheirOneTextForm)
{
    struct Case {
        double value;
        const char* text;
    };
    // As a double 0.1 + 0.2 is 0.30000000000000004, which rounds to 0.3 at fifteen digits. Small
    // numbers stay plain at -0.00001 but take an exponent at 0.0000001; the exponent form has a
    // decimal place and three exponent digits.
    const Case cases[] = {{0.1 + 0.2, "0.3"}, {1e20, "1.0E+020"}, {-0.00001, "-0.00001"}, {0.0000001, "1.0E-007"},
                          {1234.5, "1234.5"}, {-2, "-2"},          {0, "0"}};
    for (const Case& c : cases) {
        Scene scene;
        scene.pointCount = 1;
        allocate(scene);
        setPoint(scene, 1, c.value, 0, 0, "p");
        EXPECT_EQ(sceneText(scene), crlf({"BEGINOBJECT,STANDARD", "BEGINPLOT", std::string("p,") + c.text + ",0,0", "ENDPLOT",
                                          "ENDOBJECT"}));
    }
}

TEST(SceneText, ACycleOfWritingAndReadingAddsOnePrefixAndKeepsTheCoordinates)
{
    // No coordinate here has more than fifteen significant digits, which is why the exact
    // comparisons below can hold. A value such as 0.1 + 0.2 would come back as 0.3 and differ from
    // the original.
    const auto first = load(crlf({"BEGINOBJECT,Haus", "BEGINPLOT", "a,0.123456789012345,-98765.4321,3.14159265358979",
                                  "b,1e-7,2,3", "ENDPLOT", "BEGINLINE", "Dach,2,1,2", "ENDLINE", "ENDOBJECT"}));
    const std::string once = sceneText(first->scene);
    const auto second = load(once);
    // Reading puts the object's name before the line's label. The first load makes Haus/Dach of
    // Dach; the text then names its object STANDARD, so the second load makes STANDARD/Haus/Dach,
    // and each further cycle adds another STANDARD.
    EXPECT_EQ(second->lineLabel(1), "STANDARD/Haus/Dach");
    for (std::int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(second->point(i).x, first->point(i).x);
        EXPECT_EQ(second->point(i).y, first->point(i).y);
        EXPECT_EQ(second->point(i).z, first->point(i).z);
    }
    const auto third = load(sceneText(second->scene));
    EXPECT_EQ(third->lineLabel(1), "STANDARD/STANDARD/Haus/Dach");
    // The reader accepts the writer's own text without showing a message.
    EXPECT_EQ(third->host.messages(), std::vector<ShownMessage>{});
}

TEST(SceneText, APointsRadiusIsItsFifthFieldAndSurvivesASaveAndALoad)
{
    // The three points cover a positive radius, none at all and a negative one, which has to keep
    // its sign.
    const auto first = load(crlf({"BEGINOBJECT,Sterne", "BEGINPLOT", "Wega,1,2,3,0.75", "Deneb,4,5,6", "Atair,7,8,9,-2",
                                  "ENDPLOT", "BEGINLINE", "-,3,1,2,3", "ENDLINE", "ENDOBJECT"}));
    const std::string text = sceneText(first->scene);
    // The line breaks on both sides make the match cover a whole line. Without the closing one,
    // "Deneb,4,5,6" would also be found in front of an unwanted fifth field.
    EXPECT_NE(text.find("\r\nWega,1,2,3,0.75\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nDeneb,4,5,6\r\n"), std::string::npos) << "no radius, no fifth field";
    EXPECT_NE(text.find("\r\nAtair,7,8,9,-2\r\n"), std::string::npos) << text;
    const auto second = load(text);
    for (std::int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(second->point(i).radius, first->point(i).radius) << first->pointLabel(i);
}

TEST(SceneText, ACommaInALabelIsWrittenAsASemicolonSoTheFieldsStayInPlace)
{
    Scene scene;
    scene.pointCount = 2;
    scene.lineCount = 1;
    allocate(scene);
    // Written unchanged, this label would give the line a,b,1,2,3: the reader would take "a" as
    // the label and "b" as x, and the coordinates would move one field to the right.
    setPoint(scene, 1, 1, 2, 3, "a,b");
    setPoint(scene, 2, 4, 5, 6, "c");
    scene.lines[1].count = 2;
    scene.lineLabels.set(1, "x,y");
    scene.pointOf(1, 1) = 1;
    scene.pointOf(1, 2) = 2;
    const std::string text = sceneText(scene);
    EXPECT_NE(text.find("a;b,1,2,3\r\n"), std::string::npos) << text;
    const auto back = load(text);
    EXPECT_EQ(back->pointLabel(1), "a;b");
    EXPECT_EQ(back->point(1).x, 1);
    EXPECT_EQ(back->point(1).z, 3);
    // The comma in the line's label would shift its point count and point numbers in the same way,
    // so the numbers read back are checked as well as the label.
    EXPECT_EQ(back->pointsOf(1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(back->lineLabel(1), "STANDARD/x;y");
    EXPECT_EQ(scene.pointLabel(1), "a,b") << "the scene keeps its label";
}

// Gives each test a fresh scene of two points joined by one line, with its own settings, host and
// folder. The current file name starts as old.3dl, so a test can tell whether a save took over the
// new name or left the old one.
class Save3dlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.pointCount = 2;
        scene.lineCount = 1;
        allocate(scene);
        setPoint(scene, 1, 0, 0, 0, "a");
        setPoint(scene, 2, 1, 0, 0, "b");
        scene.lines[1].count = 2;
        scene.lineLabels.set(1, "l");
        scene.pointOf(1, 1) = 1;
        scene.pointOf(1, 2) = 2;
        settings.currentFileName = "old.3dl";
    }
    Scene scene;
    Settings settings;
    RecordingHost host;
    TempFolder folder;
};

TEST_F(Save3dlTest, AsksForTheNameWritesTheFileAndSaysSo)
{
    const std::string target = (folder.path() / "saved.3dl").string();
    // The answer is queued before the call because save3dl shows its dialog, and needs the name,
    // while it runs.
    host.fileNames.push_back(target);
    EXPECT_EQ(save3dl(scene, settings, host), SaveOutcome::Saved);
    // save3dl asks through the dialog of kind OpenDialog and always suggests NONAME.3DL, even
    // though the current name is old.3dl. chooseFileToSave, tested below, uses the SaveDialog kind
    // and starts from the current name.
    const HostEvent* dialog = host.lastOf(HostEvent::Kind::OpenDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Save object(s)");
    EXPECT_EQ(dialog->text, "NONAME.3DL");
    ASSERT_EQ(dialog->filters.size(), 1u);
    EXPECT_EQ(dialog->filters[0].pattern, "*.*;*.3DL");
    EXPECT_EQ(host.messages(), (std::vector<ShownMessage>{{"Info", "Object(s) saved as " + target + "."}}));
    EXPECT_EQ(settings.currentFileName, target);
    EXPECT_EQ(contents(target), sceneText(scene));
    // The waiting pointer has to be taken back by the time the save returns.
    EXPECT_FALSE(host.hourglass);
}

// The editor's own dialog only asks: it offers the three kinds, starts from the current
// name and asks before it replaces a file.
TEST_F(Save3dlTest, TheEditorsDialogOffersThreeKindsAndAsksBeforeReplacing)
{
    for (const Language language : {Language::English, Language::German}) {
        // A new host for each language keeps the dialog and messages of one round out of the next.
        RecordingHost asked;
        asked.fileNames.push_back("haus.3dl");
        EXPECT_EQ(chooseFileToSave(asked, language, "old.3dl"), "haus.3dl");
        const HostEvent* dialog = asked.lastOf(HostEvent::Kind::SaveDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text, "old.3dl");
        EXPECT_EQ(dialog->overwrite, OverwriteQuestion::Ask);
        std::vector<std::string> shown;
        for (const FileFilter& filter : dialog->filters)
            shown.push_back(filter.description + " " + filter.pattern);
        if (language == Language::English) {
            EXPECT_EQ(dialog->title, "Save object");
            EXPECT_EQ(shown, (std::vector<std::string>{"Kuvix! objects *.3DL", "REND386 objects *.PLG", "All Files *.*"}));
        } else {
            EXPECT_EQ(dialog->title, "Objekt speichern");
            EXPECT_EQ(shown,
                      (std::vector<std::string>{"Kuvix!-Objekte *.3DL", "REND386-Objekte *.PLG", "Alle Files *.*"}));
        }
        EXPECT_TRUE(asked.messages().empty());
    }
    // With no file name queued the host's dialog ends as a cancel, which chooseFileToSave reports
    // as an empty string.
    RecordingHost cancelled;
    EXPECT_EQ(chooseFileToSave(cancelled, Language::English, "old.3dl"), "");
}

TEST_F(Save3dlTest, ACancelWritesNothing)
{
    // Nothing was queued in host.fileNames, so the dialog is cancelled. The German flag selects
    // both the dialog title and the message.
    settings.optionFlags |= option::german;
    EXPECT_EQ(save3dl(scene, settings, host), SaveOutcome::Cancelled);
    EXPECT_EQ(host.lastOf(HostEvent::Kind::OpenDialog)->title, "Objekte speichern");
    EXPECT_EQ(host.messages(), (std::vector<ShownMessage>{{"Info", "Speichern abgebrochen. Kein Objekt gespeichert."}}));
    EXPECT_EQ(settings.currentFileName, "old.3dl");

    RecordingHost english;
    settings.optionFlags &= ~option::german;
    save3dl(scene, settings, english);
    EXPECT_EQ(english.messages(), (std::vector<ShownMessage>{{"Info", "Saving stopped. No object saved."}}));
}

TEST_F(Save3dlTest, AFailedWriteKeepsTheOldFileTheSceneAndTheName)
{
    // The target is a folder holding a file: the write cannot replace it.
    const std::string target = (folder.path() / "taken").string();
    // An empty folder might be replaced or removed unnoticed; the file written inside it shows
    // afterwards that the folder was left alone.
    std::filesystem::create_directories(target);
    folder.write("taken/inside.txt", "old");
    host.fileNames.push_back(target);
    EXPECT_EQ(save3dl(scene, settings, host), SaveOutcome::Failed);
    EXPECT_EQ(host.messages(), (std::vector<ShownMessage>{{"Error", "Error while saving " + target + ": Is a directory"}}));
    EXPECT_EQ(contents(target + "/inside.txt"), "old");
    EXPECT_EQ(settings.currentFileName, "old.3dl");
    EXPECT_EQ(scene.pointCount, 2);

    settings.optionFlags |= option::german;
    // The folder "no" does not exist, and the last check makes sure that the save did not create
    // it on the way. The reason at the end of the message is the system's own text and stays
    // English in the German message too.
    const std::string missing = (folder.path() / "no" / "such.3dl").string();
    RecordingHost german;
    german.fileNames.push_back(missing);
    EXPECT_EQ(save3dl(scene, settings, german), SaveOutcome::Failed);
    EXPECT_EQ(german.messages(),
              (std::vector<ShownMessage>{{"Fehler", "Fehler beim Speichern von " + missing + ": No such file or directory"}}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

// What kuvix saves it must be able to open again, and a file the user protected stays as it
// is: in each case nothing is written, the old file, the scene and the name are kept.
TEST_F(Save3dlTest, RefusesWhatTheReaderCouldNotOpenAndWhatTheUserMayNotWrite)
{
    // Big enough to pass the small file limit below: the label has 70 characters, so a point takes
    // up to 83 bytes with its numbers and line break, and 200000 points come to about 16 MB. That
    // is why the expected size is matched as 1[0-9].[0-9] MB.
    Scene large;
    large.pointCount = 200000;
    large.lineCount = 1;
    allocate(large);
    for (std::int32_t i = 1; i <= large.pointCount; ++i)
        setPoint(large, std::size_t(i), i, 0, 0, "a point with a long label that takes up room in the file, as copies do");
    large.lines[1].count = 2;
    large.pointOf(1, 1) = 1;
    large.pointOf(1, 2) = 2;
    const std::string big = folder.write("big.3dl", "old");
    const std::string locked = folder.write("locked.3dl", "old");
    // Renaming a file over another needs write permission on the folder, not on the file replaced.
    // The old file's own permission therefore has to count for this case to fail.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string full = folder.write("full.3dl", "old");

    // The reader's limits made small, so that a scene passes them without filling the memory.
    ReadLimits shortFiles;
    // Each of these objects lowers a single limit below what the large scene needs and leaves the
    // others at their defaults, so that each case reaches its own message.
    shortFiles.fileBytes = 1'000'000;
    ReadLimits fewPoints;
    fewPoints.points = 100'000;
    ReadLimits fewLines;
    fewLines.lines = 0;
    ReadLimits fewNumbers;
    fewNumbers.pointNumbers = 1;
    // The english and german fields are regular expressions for the reason that follows the path,
    // so literal dots and brackets in them are escaped. diskRoom is the number of bytes that may
    // be written while the save runs.
    struct Case {
        Scene* scene;
        std::string target;
        rlim_t diskRoom;
        ReadLimits limits;
        std::string english;
        std::string german;
    };
    const Case cases[] = {
        {&large, big, RLIM_INFINITY, shortFiles, "the scene needs 1[0-9]\\.[0-9] MB, more than a 3DL file may hold \\(1 MB\\)",
         "die Szene braucht 1[0-9],[0-9] MB, mehr als eine 3DL-Datei fassen kann \\(1 MB\\)"},
        {&large, big, RLIM_INFINITY, fewPoints, "the scene has 200000 points, more than a 3DL file may hold \\(100000\\)",
         "die Szene hat 200000 Punkte, mehr als eine 3DL-Datei fassen kann \\(100000\\)"},
        {&large, big, RLIM_INFINITY, fewLines, "the scene has 1 lines, more than a 3DL file may hold \\(0\\)",
         "die Szene hat 1 Linien, mehr als eine 3DL-Datei fassen kann \\(0\\)"},
        {&large, big, RLIM_INFINITY, fewNumbers,
         "the scene has 2 point numbers in its lines, more than a 3DL file may hold \\(1\\)",
         "die Szene hat 2 Punktnummern in ihren Linien, mehr als eine 3DL-Datei fassen kann \\(1\\)"},
        {&scene, locked, RLIM_INFINITY, {}, "Permission denied", "Permission denied"},
        {&scene, full, 10, {}, "File too large", "File too large"},
    };
    for (const Case& c : cases) {
        for (const bool german : {false, true}) {
            RecordingHost asked;
            asked.fileNames.push_back(c.target);
            // Each round works on a copy, so the German flag never carries over into the next
            // case.
            Settings chosen = settings;
            if (german)
                chosen.optionFlags |= option::german;
            SaveOutcome outcome{};
            {
                // The inner block ends the write limit right after the save, before the test reads
                // files back or prints anything. In the last case 10 bytes are too few even for
                // the line BEGINOBJECT,STANDARD.
                const WriteLimit disk(c.diskRoom);
                outcome = save3dl(*c.scene, chosen, asked, c.limits);
            }
            EXPECT_EQ(outcome, SaveOutcome::Failed) << c.target;
            // This has to stop the test on failure, since the next check reads the first message.
            ASSERT_EQ(asked.messages().size(), 1u) << c.target;
            EXPECT_THAT(asked.messages()[0].text,
                        ::testing::MatchesRegex(german ? "Fehler beim Speichern von " + c.target + ": " + c.german
                                                       : "Error while saving " + c.target + ": " + c.english));
            // Comparing inside EXPECT_TRUE keeps the file's contents, which could be many
            // megabytes, out of a failure report.
            EXPECT_TRUE(contents(c.target) == "old") << c.target;
            EXPECT_EQ(chosen.currentFileName, "old.3dl");
        }
    }
    // The three files are big.3dl, locked.3dl and full.3dl; anything more would be left over from
    // one of the refused saves.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << "no temporary file is left";
}

} // namespace
} // namespace kuvix
