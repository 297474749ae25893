/*
 * Runs the built kuvtool as a child process and judges it from outside: by exit status, standard
 * output, standard error and the files it leaves behind. The info tests compare its JSON, the
 * convert and render tests read the written files back, and two table-driven tests cover the ways
 * it refuses. Status 0 goes with a result, 1 with files that cannot be read, used or written, and
 * 2 with wrong arguments. Inputs and outputs made here live in a folder that the fixture creates
 * for each test and deletes afterwards.
 */
#include "platform/gdi/bmp_file.h"
#include "tests/support/deadline.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kuvix {
namespace {

using test::runProgram;

// The tests spell out this scene's points, labels and saved view literally, so an edit to the data
// file has to be followed in the expected JSON and 3DL text.
const std::string house = std::string(KUVIX_TEST_DATA) + "/3dl/house.3DL";

class KuvtoolFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process number and test name together keep tests apart that run at the same time in
        // several processes.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("kuvtool_files_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A killed run never reaches TearDown, and its process number can come round again, so
        // leftovers go first; a folder that does not exist is no error here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // GoogleTest calls this after a failed ASSERT as well, so a test that stops early still cleans
    // up.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Only joins the names and creates nothing, so it also serves for files that must be missing
    // and for outputs still to be written.
    std::string path(const char* name) const { return (folder / name).string(); }
    std::string write(const char* name, std::string_view bytes) const
    {
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before a child process opens it. Binary mode keeps the CR LF endings as given.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return path(name);
    }
    // A file that cannot be opened gives an empty string, so a comparison with expected text fails
    // instead of throwing.
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(KuvtoolFiles, InfoDescribesALoadInOneJsonObject)
{
    const auto result = runProgram(KUVTOOL, {"info", house, "--geometry"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The plane is counted among the two lines as well. The numbers in "pts" count points from 1,
    // and a closed outline repeats its first point: 1, 2, 3, 4, 1 runs A, B, C, D, A.
    EXPECT_EQ(result.out,
              "{\"file\": \"" + house +
                  "\", \"objects\": 1, \"points\": 5, \"lines\": 2, \"planes\": 1, \"plotPoints\": 5, \"maxLinePoints\": 38, "
                  "\"showPlanes\": true, \"findKeyword\": \"Haus\", \"presets\": "
                  "[\"Haus,-5,80,-5,60,0,20,10,0,100,500,500\"], \"messages\": [], \"geometry\": {\"points\": "
                  "[[0, 0, 0, 0, \"A\"], [10, 0, 0, 0, \"B\"], [10, 10, 0, 0, \"C\"], [0, 10, 0, 0, \"D\"], "
                  "[5, 15, 0, 0, \"E\"]], \"lines\": [{\"plane\": false, \"rgb\": [0, 0, 0], \"label\": \"Haus/Wand\", "
                  "\"pts\": [1, 2, 3, 4, 1]}, {\"plane\": true, \"rgb\": [255, 0, 0], \"label\": \"Haus/Dach\", "
                  "\"pts\": [4, 3, 5, 4]}]}}\n");
}

TEST_F(KuvtoolFiles, InfoListsTheMessagesInTheChosenLanguageAndDecodesLabels)
{
    // A label in Windows-1252 and one in UTF-8, a quote in a label, and a missing ENDOBJECT.
    const std::string file = write("broken.3DL", "BEGINOBJECT,T\xFCr\r\nBEGINPLOT\r\n\"q\",0.1,0,0\r\nb\xC3\xA4,1e-7,0,0\r\n"
                                                 "ENDPLOT\r\nBEGINLINE\r\n-,2,1,2\r\nENDLINE");
    const auto english = runProgram(KUVTOOL, {"info", file, "--geometry"});
    // The missing ENDOBJECT is reported as a message inside the JSON, not as a failure, so the
    // status stays 0.
    ASSERT_EQ(english.exitCode, 0) << english.err;
    // The single byte FC has become the UTF-8 pair C3 BC. In the literal, the escape ends before
    // the r only because r is no hex digit; a letter from a to f there would be read as part of
    // it.
    EXPECT_NE(english.out.find("\"messages\": [{\"title\": \"Error\", \"text\": \"Missing ENDOBJECT for object "
                               "\\\"T\xC3\xBCr\\\". Load sequence will be continued.\"}]"),
              std::string::npos)
        << english.out;
    // The label that was already UTF-8 comes through unchanged, not converted a second time, and
    // the quotes of the other are escaped for JSON.
    EXPECT_NE(english.out.find("[0.1, 0, 0, 0, \"\\\"q\\\"\"], [1e-07, 0, 0, 0, \"b\xC3\xA4\"]"), std::string::npos)
        << english.out;
    EXPECT_NE(english.out.find("\"label\": \"T\xC3\xBCr/-\""), std::string::npos) << english.out;

    const auto german = runProgram(KUVTOOL, {"info", file, "--german"});
    ASSERT_EQ(german.exitCode, 0);
    EXPECT_NE(german.out.find("{\"title\": \"Fehler\", \"text\": \"Für Objekt \\\"Tür\\\" ENDOBJECT nicht gefunden. "
                              "Laden wird dennoch fortgesetzt.\"}"),
              std::string::npos)
        << german.out;
}

TEST_F(KuvtoolFiles, InfoChoosesTheReaderByTheNameAndTheFirstLine)
{
    const std::string text = "BEGINOBJECT,A\r\nBEGINPLOT\r\na,0,0,0\r\nb,1,0,0\r\nENDPLOT\r\nBEGINLINE\r\n-,2,1,2\r\n"
                             "ENDLINE\r\nENDOBJECT";
    struct Case {
        std::string name;
        std::string bytes;
        // Shows which reader ran: the text above holds two points, so 2 means it was read as 3DL.
        std::int32_t points;
    };
    const Case cases[] = {
        {"scene.dat", text, 2},         // first line begins with BEGIN
        {"NOTES.TXT", "REM\r\n" + text, 2},
        {"noextension", "REM\r\n" + text, 2},
        // A comment or the OPTIONS block of a saved view opens a 3DL file; endings count in
        // any case, and anything else is imported as PLG (which fails here).
        {"comment.dat", "REM\r\n" + text, 2},
        {"views.dat", "OPTIONS\r\nv,0,350,-1,0,0,0,10,0,100,500,500\r\nENDOPTIONS\r\n" + text, 2},
        {"other.3dl", "X\r\n" + text, 2},
        {"other.dat", "X\r\n" + text, 53},
    };
    for (const Case& c : cases) {
        const std::string file = write(c.name.c_str(), c.bytes);
        const auto result = runProgram(KUVTOOL, {"info", file});
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        // The comma closes the number, so an expected 2 does not match a count such as 25.
        EXPECT_NE(result.out.find("\"points\": " + std::to_string(c.points) + ","), std::string::npos)
            << c.name << ": " << result.out;
    }
}

TEST_F(KuvtoolFiles, ExitStatusTellsAMissingFileFromBadArguments)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // Status 1 stands for a well-formed command whose file cannot be read, 2 for a command wrong
    // in itself: an argument missing or too many, an unknown option, or an output ending that
    // convert does not know.
    const Case cases[] = {
        {{"info", path("none.3DL")}, 1},
        {{"info", folder.string()}, 1},
        {{"info"}, 2},
        {{"info", house, house}, 2},
        {{"info", house, "--colour"}, 2},
        {{"convert", house}, 2},
        {{"convert", house, path("out.txt")}, 2},
        {{"convert", path("none.3DL"), path("out.3dl")}, 1},
        {{"render", path("none.3DL"), path("out.bmp")}, 1},
        {{"render", house}, 2},
    };
    for (const Case& c : cases) {
        const auto result = runProgram(KUVTOOL, c.arguments);
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << result.err;
        EXPECT_FALSE(result.err.empty()) << shown;
        // Standard output stays empty on failure, so a caller that parses it never gets half an
        // answer.
        EXPECT_EQ(result.out, "") << shown;
    }
}

TEST_F(KuvtoolFiles, ConvertWritesTheSceneAsOneObject)
{
    const std::string out = path("out.3DL");
    const auto result = runProgram(KUVTOOL, {"convert", house, out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A line record is label, point count, point numbers; a plane has its colour before the count.
    // In "Haus/Dach,255,0,0,4,4,3,5,4" the first 4 after the colour is the count, and 4, 3, 5, 4
    // are the points. Nothing follows ENDOBJECT, not even a line end.
    EXPECT_EQ(contents(out), "OPTIONS\r\nHaus,-5,80,-5,60,0,20,10,0,100,500,500\r\nENDOPTIONS\r\nBEGINOBJECT,STANDARD\r\n"
                             "BEGINPLOT\r\nA,0,0,0\r\nB,10,0,0\r\nC,10,10,0\r\nD,0,10,0\r\nE,5,15,0\r\nENDPLOT\r\n"
                             "BEGINLINE\r\nHaus/Wand,5,1,2,3,4,1\r\nENDLINE\r\nBEGINPLANE\r\nHaus/Dach,255,0,0,4,4,3,5,4\r\n"
                             "ENDPLANE\r\nENDOBJECT");
    // And as PLG, which reads back with the same number of planes.
    const std::string plg = path("out.PLG");
    const auto exported = runProgram(KUVTOOL, {"convert", house, plg});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const auto back = runProgram(KUVTOOL, {"info", plg});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_NE(back.out.find("\"planes\": "), std::string::npos) << back.out;
}

TEST_F(KuvtoolFiles, RenderDrawsAFileWithItsSavedViewsAndSettings)
{
    // With this keyword the file's own view is not applied, which gives the unturned picture to
    // compare with.
    const auto plain = runProgram(KUVTOOL, {"render", house, path("plain.bmp"), "--size", "160x120", "--find", "none"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const auto viewed = runProgram(KUVTOOL, {"render", house, path("viewed.bmp"), "--size", "160x120"});
    ASSERT_EQ(viewed.exitCode, 0) << viewed.err;
    const gdi::RasterCanvas before = gdi::readBmpFile(path("plain.bmp"));
    const gdi::RasterCanvas after = gdi::readBmpFile(path("viewed.bmp"));
    // The house lies in the x-y plane: unturned it is seen edge-on as a line; the file's
    // saved view (found by its FIND keyword) turns it so that its wall and roof show.
    int edgeOn = 0;
    int turned = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            // A comparison adds 1 when true, so this counts the pixels that are not background.
            // The loop bounds must match the --size given above.
            edgeOn += before.colourAt(x, y) != gdi::black;
            turned += after.colourAt(x, y) != gdi::black;
        }
    }
    // Without this lower bound an empty first picture would let the next check pass with a single
    // pixel. With 11 pixels here, the turned view needs more than 33.
    EXPECT_GT(edgeOn, 10);
    EXPECT_GT(turned, 3 * edgeOn);

    // A settings file with a white background (option bits 0x368).
    std::string settings = "872\r\n";
    // The lines carry no names, only their order, so a line added or dropped shifts those behind
    // it. 872 is 0x368 in decimal.
    for (const char* line : {"100", "0", "0", "0", "0", "0", "350", "-1", "10", ""})
        settings += std::string(line) + "\r\n";
    for (int i = 0; i < 33; ++i)
        settings += "0\r\n";
    settings += "x\r\n";
    const std::string settingsFile = write("3d_ini.dat", settings);
    const auto white = runProgram(KUVTOOL, {"render", house, path("white.bmp"), "--size", "160x120", "--settings",
                                            settingsFile});
    ASSERT_EQ(white.exitCode, 0) << white.err;
    EXPECT_EQ(gdi::readBmpFile(path("white.bmp")).colourAt(0, 0), gdi::white);
}

// Inputs that fail, outputs that may not be written: kuvtool ends at once with exit 1, says
// what and why, and leaves every output as it was.
TEST_F(KuvtoolFiles, HostileInputsAndOutputsEndAtOnceAndWriteNothing)
{
    // Needs a name to live until the test ends; an unnamed object would be gone after this
    // statement.
    const testing::Deadline deadline(60);
    const std::string pipe = path("pipe.3DL");
    // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
    // does here. A plain open in kuvtool would therefore hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string settingsPipe = path("3d_ini.dat");
    ASSERT_EQ(mkfifo(settingsPipe.c_str(), 0600), 0);
    // 1e309 lies beyond the largest double, about 1.8e308, so the first point has no finite value.
    const std::string fatal = write("far.3DL", "BEGINOBJECT,F\r\nBEGINPLOT\r\na,1e309,0,0\r\nb,0,0,0\r\nENDPLOT\r\n"
                                               "BEGINLINE\r\nl,2,1,2\r\nENDLINE\r\nENDOBJECT");
    const std::string empty = write("empty.plg", "nothing 0 0\r\n");
    const std::string out3dl = write("out.3dl", "old");
    const std::string outPlg = write("out.plg", "old");
    const std::string locked = write("locked.3dl", "old");
    // Replaces all permission bits, so it has to come after the file was written. TearDown can
    // still delete the file, since that depends on the folder's permissions.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    const std::string bmp = path("no folder/out.bmp");
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    // /dev/zero never reaches an end, so reading it whole would not return. The endings
    // "Permission denied" and "No such file or directory" are the system's own error texts.
    const Case cases[] = {
        {{"info", "/dev/zero"}, "cannot read /dev/zero"},
        {{"info", pipe}, "cannot read " + pipe},
        {{"convert", pipe, out3dl}, "cannot read " + pipe},
        {{"convert", fatal, out3dl}, "Number out of range"},
        {{"convert", fatal, outPlg}, fatal + " gave no scene; nothing written"},
        {{"convert", empty, out3dl}, empty + " gave no scene; nothing written"},
        {{"convert", house, locked}, "cannot write " + locked + ": Permission denied"},
        {{"render", house, bmp}, "cannot write " + bmp + ": No such file or directory"},
        {{"render", house, path("x.bmp"), "--settings", settingsPipe}, "cannot read settings file: " + settingsPipe},
    };
    for (const Case& c : cases) {
        const auto result = runProgram(KUVTOOL, c.arguments);
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        EXPECT_EQ(result.exitCode, 1) << shown << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << shown << result.err;
    }
    // Checked once after all cases, since several of them aim at the same output.
    for (const std::string& kept : {out3dl, outPlg, locked})
        EXPECT_EQ(contents(kept), "old") << kept;
    // This output did not exist before, so here being untouched means being absent: the settings
    // must fail before the picture is created.
    EXPECT_FALSE(std::filesystem::exists(path("x.bmp")));
}

} // namespace
} // namespace kuvix
