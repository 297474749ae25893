// The view dialog and its three actions, headless: scripted keyword and file answers,
// recorded notices, files in a fresh folder per test.
#include "viewer/view_dialog.h"

#include "core/read_3dl.h"
#include "core/scene.h"
#include "core/settings.h"
#include "core/view_state.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/raster_canvas.h"
#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/keys.h"
#include "platform/win/text_fit.h"
#include "platform/win/window.h"
#include "tests/gdi/metafile_reader.h"
#include "tests/support/recording_host.h"
#include "tests/support/installed_fonts.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"
#include "viewer/draw_view.h"
#include "viewer/navigation.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kuvix::viewer {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so that the CR characters many tests compare are kept. A file that cannot
// be opened gives an empty string, not an error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and writes the line ends as given. The folder has to exist already,
// since none is created and a failure is not reported.
void writeFile(const fs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Converting each char to an unsigned byte keeps values above 127 intact, where a signed char
// would turn 0xFF into -1 in later arithmetic.
std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    const std::string text = readFile(path);
    return {text.begin(), text.end()};
}

// A small object as a 3DL file, ending without a line end as the writer leaves it.
constexpr std::string_view houseFile = "BEGINOBJECT,Haus\r\n"
                                       "BEGINPLOT\r\n"
                                       "a,0,0,0\r\n"
                                       "b,10,0,0\r\n"
                                       "ENDPLOT\r\n"
                                       "BEGINLINE\r\n"
                                       "k,2,1,2\r\n"
                                       "ENDLINE\r\n"
                                       "ENDOBJECT";

// Gives each test a program with the start object, a plain view and a frame already drawn, which
// is the state the dialog's actions work on. Answers to questions are queued in ui before an
// action is called, and the notices that come out of it are collected in host.
class ViewDialogTest : public ::testing::Test {
protected:
    ViewDialogTest()
    {
        win::useScriptedInput(app);
        program.desktop = &desktop;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps apart the runs of several builds at the same time.
        folder = fs::path(::testing::TempDir()) /
                 ("kuvix-view-dialog-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would hold files that the tests
        // expect not to exist.
        fs::remove_all(folder);
        fs::create_directories(folder);

        program.settings.optionFlags = option::defaults;
        // This also fits the view to the object, which is why the plain values are assigned after
        // it and not before.
        buildStartObject(program.scene, program.view, 640, 480);
        // The view as the saved-view lines below expect it: the fitted distance replaced by
        // plain values, all drawing angles 0.
        program.view.shiftX = 0;
        program.view.distance = 350;
        program.view.shiftY = -1;
        program.view.objectSize = 10;
        program.view.penetrationDepth = 0;
        program.view.focalLength = 100;
        // The bitmap action saves the last drawn frame, so one has to exist before a test begins.
        drawFrame(640, 480);
    }
    ~ViewDialogTest() override
    {
        // After a failure the folder stays, so that the files the test wrote can be looked at.
        if (!HasFailure())
            fs::remove_all(folder);
    }

    // The last frame of a view window of that client size, as the navigation loop leaves it.
    void drawFrame(int width, int height, gdi::ColourDepth depth = gdi::ColourDepth::TrueColour)
    {
        enterViewState(program.settings, program.scene, program.view);
        // The angles are set to 0 after the state is entered and before the drawing, so that the
        // frame and the saved view lines are the same on every run.
        program.view.alpha = program.view.beta = program.view.gamma = 0;
        program.navigation.render = renderSettingsFor(program.settings, program.scene);
        program.navigation.buffer = gdi::RasterCanvas(width, height, depth);
        // Comes last, as it draws into the buffer created one line above.
        drawView(program.navigation.buffer, program);
    }

    std::vector<kuvix::testing::ShownMessage> messages() const { return host.messages(); }

    // The order of declaration is the order of construction: app needs argc and argv, and desktop
    // needs app, ui and host. They are destroyed in reverse, so desktop goes first.
    int argc = 1;
    char programName[6] = "kuvix";
    char* argv[2] = {programName, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    kuvix::testing::RecordingHost host;
    Program program;
    Desktop desktop{app, ui, host};
    fs::path folder;
};

// The scene a load of the file gives, read without the program's state.
Scene loadedAgain(const fs::path& file)
{
    Scene scene;
    ViewParams view;
    Settings settings;
    kuvix::testing::RecordingHost quiet;
    std::string path = file.string();
    // A failure here does not stop the caller, which then gets whatever the scene holds. Through
    // these two checks each use also proves that the saved file loads without a notice.
    EXPECT_EQ(load3dl(path, scene, view, settings, quiet), LoadOutcome::Read);
    EXPECT_TRUE(quiet.messages().empty());
    return scene;
}

// The view of the fixture with the mouse at (320, 240) of 640 x 480.
constexpr std::string_view centreView = "0,350,-1,0,0,0,10,0,100,500,500\r\n";

TEST_F(ViewDialogTest, AViewGoesIntoANewOptionsBlockAndTheNextOneBeforeItsEnd)
{
    const fs::path file = folder / "haus.3dl";
    writeFile(file, houseFile);
    program.settings.currentFileName = file.string();
    const std::vector<std::string> presetsBefore = program.scene.presets;

    // The comma separates the fields of a view line, so one typed into the keyword has to be
    // stored as a semicolon; otherwise "Dach" would be read as the first number.
    ui.answerInputBox("Haus,Dach");
    // The mouse is stored in thousandths of the client area: 320 of 640 and 240 of 480 both give
    // 500. The numbers before it are shiftX, distance, shiftY, the three angles, object size,
    // penetration depth and focal length, as the fixture set them.
    saveViewUnderKeyword(program, {320, 240});
    const std::string once = readFile(file);
    // The new block goes in front of the object. The old text follows unchanged, apart from one CR
    // added at its end.
    EXPECT_EQ(once, "OPTIONS\r\nHaus;Dach," + std::string(centreView) + "ENDOPTIONS\r\n" + std::string(houseFile) + "\r");

    ui.answerInputBox("Zwei");
    saveViewUnderKeyword(program, {0, 0});
    EXPECT_EQ(readFile(file), "OPTIONS\r\nHaus;Dach," + std::string(centreView) +
                                  "Zwei,0,350,-1,0,0,0,10,0,100,0,0\r\n"
                                  "ENDOPTIONS\r\n" +
                                  std::string(houseFile) + "\r\r")
        << "each save adds one CR at the very end";

    EXPECT_EQ(program.scene.presets, presetsBefore) << "the scene learns of the views at the next load";
    const Scene loaded = loadedAgain(file);
    // Read back, the views come in the order in which they were saved and without their line ends.
    EXPECT_EQ(loaded.presets, (std::vector<std::string>{"Haus;Dach,0,350,-1,0,0,0,10,0,100,500,500",
                                                         "Zwei,0,350,-1,0,0,0,10,0,100,0,0"}));
    // The object behind the block must still load, with its two points.
    EXPECT_EQ(loaded.pointCount, 2);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].kind, win::ShownDialog::Kind::InputBox);
    EXPECT_EQ(ui.shown()[0].title, "Save view");
    EXPECT_EQ(ui.shown()[0].text, "Keyword to save view parameters / settings:");
}

TEST_F(ViewDialogTest, AViewGoesBeforeTheEndOfAnExistingOptionsBlock)
{
    const fs::path file = folder / "tisch.3dl";
    // The REM line in front of the block and the FIND line inside it must both stay where they
    // are.
    const std::string head = "REM Tisch\r\nOPTIONS\r\nFIND,Tisch\r\nTisch,1,2,3,4,5,6,7,8,9,10,20\r\n";
    const std::string tail = "ENDOPTIONS\r\n" + std::string(houseFile);
    writeFile(file, head + tail);
    program.settings.currentFileName = file.string();
    // German changes the question's title and text, while the keywords written into the file stay
    // the same.
    program.settings.optionFlags |= option::german;

    ui.answerInputBox("Lampe");
    saveViewUnderKeyword(program, {320, 240});
    EXPECT_EQ(readFile(file), head + "Lampe," + std::string(centreView) + tail + "\r");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Ansicht abspeichern");
    EXPECT_EQ(ui.shown()[0].text, "Bildschirmeinstellung speichern unter:");
}

TEST_F(ViewDialogTest, AFileWithLineFeedsAloneKeepsOneOptionsBlock)
{
    const fs::path file = folder / "tisch.3dl";
    // Built with bare line feeds. If the search for the block relied on CR LF, it would miss this
    // one and add a second.
    writeFile(file, "OPTIONS\nTisch,1,2,3,4,5,6,7,8,9,10,20\nENDOPTIONS\nBEGINOBJECT,T\nENDOBJECT");
    program.settings.currentFileName = file.string();
    ui.answerInputBox("Lampe");
    saveViewUnderKeyword(program, {320, 240});
    // Saving rewrites every line end as CR LF, the lines that were already there included.
    EXPECT_EQ(readFile(file), "OPTIONS\r\nTisch,1,2,3,4,5,6,7,8,9,10,20\r\nLampe," + std::string(centreView) +
                                  "ENDOPTIONS\r\nBEGINOBJECT,T\r\nENDOBJECT\r");
}

TEST_F(ViewDialogTest, ACancelledKeywordTouchesNoFile)
{
    const fs::path file = folder / "haus.3dl";
    writeFile(file, houseFile);
    program.settings.currentFileName = file.string();
    // Equal content alone would not show a file rewritten with the same text, so its time of last
    // change is compared too.
    const auto written = fs::last_write_time(file);
    ui.answerInputBox("");
    saveViewUnderKeyword(program, {320, 240});
    EXPECT_EQ(readFile(file), houseFile);
    EXPECT_EQ(fs::last_write_time(file), written);
    EXPECT_TRUE(host.events.empty()) << "not even read";

    // The same with a current file that does not exist yet: cancelling must not create it.
    program.settings.currentFileName = (folder / "neu.3dl").string();
    ui.answerInputBox("");
    saveViewUnderKeyword(program, {320, 240});
    EXPECT_FALSE(fs::exists(folder / "neu.3dl"));
}

TEST_F(ViewDialogTest, AnImportedFileIsNeverGivenAnOptionsBlock)
{
    // The current file of an imported scene is a PLG or GEM file; a view line in it would
    // break it for the programs it comes from.
    const std::string plg = "cube 8 1\r\n0 0 0\r\n";
    // The file type goes by the ending without regard to case, so both spellings are tried.
    for (const std::string name : {"wuerfel.plg", "WUERFEL.PLG", "scan.GEM"}) {
        const fs::path file = folder / name;
        writeFile(file, plg);
        program.settings.currentFileName = file.string();
        // The host collects events over the whole test. Without this the count of one message
        // would fail on the second name.
        host.events.clear();
        ui.answerInputBox("Vorne");
        saveViewUnderKeyword(program, {320, 240});
        EXPECT_EQ(readFile(file), plg) << name;
        ASSERT_EQ(messages().size(), 1u) << name;
        EXPECT_EQ(messages()[0].title, "Error");
        EXPECT_TRUE(messages()[0].text.starts_with("Views can be saved into 3DL files only; " + file.string()))
            << messages()[0].text;
    }
}

TEST_F(ViewDialogTest, AViewOfTheStartObjectCreatesAFileHoldingTheSceneAsWell)
{
    const fs::path file = folder / "neu.3dl";
    program.settings.currentFileName = file.string();
    ui.answerInputBox("Start");
    saveViewUnderKeyword(program, {320, 240});

    const std::string text = readFile(file);
    // With no file to copy from, the saved view is followed by the scene in memory, written as a
    // 3DL object.
    EXPECT_TRUE(text.starts_with("OPTIONS\r\nStart," + std::string(centreView) + "ENDOPTIONS\r\nBEGINOBJECT,STANDARD\r\n"))
        << text.substr(0, 200);
    EXPECT_TRUE(text.ends_with("ENDOBJECT\r")) << "the CR of a saved view, as for a file that was there";
    EXPECT_NE(text.find("BEGINLINE\r\n"), std::string::npos);
    std::size_t plotLines = 0;
    const std::size_t plot = text.find("BEGINPLOT\r\n");
    const std::size_t endPlot = text.find("ENDPLOT\r\n");
    // Both positions are needed by the loop below: adding 2 to a failed search would make it start
    // from a meaningless place.
    ASSERT_NE(plot, std::string::npos);
    ASSERT_NE(endPlot, std::string::npos);
    // Starts on the line after BEGINPLOT and jumps past one line end at a time until ENDPLOT is
    // reached, so each pass stands for one point line.
    for (std::size_t at = text.find("\r\n", plot) + 2; at < endPlot; at = text.find("\r\n", at) + 2)
        ++plotLines;
    EXPECT_EQ(plotLines, 53u) << "every point of the start object is in the file";
    const Scene loaded = loadedAgain(file);
    EXPECT_EQ(loaded.presets, (std::vector<std::string>{"Start,0,350,-1,0,0,0,10,0,100,500,500"}));
    EXPECT_EQ(loaded.pointCount, 53);
    EXPECT_EQ(loaded.lineCount, 22);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ViewDialogTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges)
{
    // A plain file takes the place of the folder. Creating a file below it fails for any user,
    // whereas a folder without write permission would not stop the superuser.
    const fs::path notAFolder = folder / "plain";
    writeFile(notAFolder, "x");
    program.settings.currentFileName = (notAFolder / "neu.3dl").string();
    ui.answerInputBox("Start");
    saveViewUnderKeyword(program, {320, 240});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_TRUE(messages()[0].text.starts_with("Error while saving the view into " + (notAFolder / "neu.3dl").string()))
        << messages()[0].text;
    EXPECT_EQ(readFile(notAFolder), "x");

    // A current file that cannot be read is reported as a load reports it.
    const fs::path folderNamedLikeAFile = folder / "ordner.3dl";
    // A folder with the name of a 3DL file exists but cannot be read as one, which leads to the
    // failure on reading and not on writing.
    fs::create_directory(folderNamedLikeAFile);
    program.settings.currentFileName = folderNamedLikeAFile.string();
    host.events.clear();
    ui.answerInputBox("Start");
    saveViewUnderKeyword(program, {320, 240});
    EXPECT_EQ(messages(), (std::vector<kuvix::testing::ShownMessage>{
                              {"Error", "Error while loading " + folderNamedLikeAFile.string()}}));
    EXPECT_TRUE(fs::is_directory(folderNamedLikeAFile));
}

// A view is saved by the suite's one rule: a file the user protected is kept, and so is a
// file that the view would take past what the reader opens; each time the reason is said.
TEST_F(ViewDialogTest, AViewIsNotSavedIntoAProtectedFileOrPastTheReadersLength)
{
    const fs::path locked = folder / "locked.3dl";
    writeFile(locked, "BEGINOBJECT,A\r\nENDOBJECT\r\n");
    // Leaves the owner the right to read and takes away the right to write. The folder itself
    // stays writable, so the refusal has to come from the file's own permissions.
    fs::permissions(locked, fs::perms::owner_read);
    // Ten bytes short of the reader's length (made small here): the view line no longer fits.
    program.readLimits.fileBytes = 1'000'000;
    const std::size_t length = std::size_t(program.readLimits.fileBytes);
    const fs::path full = folder / "full.3dl";
    std::string nearlyFull = "BEGINOBJECT,A\r\nENDOBJECT\r\n";
    // Each comment line takes 4 + 994 + 2 = 1000 bytes, so the loop fills the file in steps of a
    // thousand.
    const std::string comment = "REM " + std::string(994, 'x') + "\r\n";
    while (nearlyFull.size() + comment.size() <= length - 10)
        nearlyFull += comment;
    // Fills the rest exactly. The first two lines take 26 bytes and 999 comments bring the size to
    // 999026, so 962 spaces and a line end make 999990.
    nearlyFull += std::string(length - 10 - nearlyFull.size() - 2, ' ') + "\r\n";
    writeFile(full, nearlyFull);
    // As many saved views as a scene holds: the next one would make the file unreadable.
    const fs::path views = folder / "views.3dl";
    std::string manyViews = "BEGINOBJECT,A\r\nENDOBJECT\r\nOPTIONS\r\n";
    // 255 is the largest number of saved views accepted, so the one saved by the test would be the
    // 256th.
    for (int view = 1; view <= 255; ++view)
        manyViews += "V" + std::to_string(view) + ",0,0,0,0,0,0,1,1,1,500,500\r\n";
    manyViews += "ENDOPTIONS\r\n";
    writeFile(views, manyViews);
    struct Case {
        fs::path file;
        std::string reason;
    };
    // The three reasons come from different checks: the file's permissions, the length after
    // adding the view, and the number of views. The second file would grow just past 1,000,000
    // bytes, and the notice rounds that up to 1.1 MB.
    for (const Case& c : {Case{locked, "Permission denied"},
                          Case{full, "the scene needs 1.1 MB, more than a 3DL file may hold (1 MB)"},
                          Case{views, "More than 255 saved views in the OPTIONS block"}}) {
        // Kept to show that a refused save leaves the file as it was, byte for byte.
        const std::string before = readFile(c.file);
        program.settings.currentFileName = c.file.string();
        host.events.clear();
        ui.answerInputBox("Vorne");
        saveViewUnderKeyword(program, {320, 240});
        EXPECT_EQ(messages(), (std::vector<kuvix::testing::ShownMessage>{
                                  {"Error", "Error while saving the view into " + c.file.string() + ".\r\n" + c.reason}}));
        // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of up to a megabyte
        // each.
        EXPECT_TRUE(readFile(c.file) == before) << c.file;
    }
    // The same refusal in German.
    program.settings.optionFlags |= option::german;
    // The current file is still the last one of the loop, the one with 255 views.
    host.events.clear();
    ui.answerInputBox("Hinten");
    saveViewUnderKeyword(program, {320, 240});
    EXPECT_EQ(messages(), (std::vector<kuvix::testing::ShownMessage>{
                              {"Fehler", "Fehler beim Abspeichern der Ansicht in " + views.string() +
                                             ":\r\nMehr als 255 gespeicherte Ansichten im OPTIONS-Block"}}));
    EXPECT_TRUE(readFile(views) == manyViews);
    // The three files are locked, full and views. A fourth entry would be something a refused save
    // had left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3) << "no temporary file is left";
}

// Two squares facing the viewer: a far one of 80 units and a nearer one of 30 units in
// front of its middle, so that the depth order decides what the middle shows.
void buildTwoSquares(Scene& scene)
{
    // The counts have to be set before allocate, which sizes the scene's arrays by them.
    scene.pointCount = 8;
    scene.lineCount = 2;
    // Four corners and the first one again, which closes the outline.
    scene.maxLinePoints = 5;
    allocate(scene);
    const double half[] = {40, 15};
    // Depth runs along y, and the smaller value is nearer to the viewer, so the second square lies
    // in front.
    const double depth[] = {0, -10};
    const std::uint8_t colours[2][3] = {{200, 100, 40}, {40, 160, 220}};
    for (int square = 0; square < 2; ++square) {
        const double h = half[square];
        const double corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int k = 0; k < 4; ++k) {
            // Points count from 1: the first square takes 1 to 4 and the second 5 to 8. The lines
            // are numbered from 1 as well.
            Point3& point = scene.points[std::size_t(square * 4 + k + 1)];
            point.x = corners[k][0];
            point.y = depth[square];
            point.z = corners[k][1];
        }
        LineEntry& entry = scene.lines[std::size_t(square + 1)];
        entry.isPlane = true;
        entry.count = 5;
        entry.red = colours[square][0];
        entry.green = colours[square][1];
        entry.blue = colours[square][2];
        // The remainder by 4 leads the fifth entry back to the first corner, giving 1,2,3,4,1 and
        // 5,6,7,8,5.
        for (int k = 0; k < 5; ++k)
            scene.pointOf(square + 1, k + 1) = square * 4 + k % 4 + 1;
    }
    scene.planeCount = 2;
    scene.objectCount = 1;
}

// Holds the header fields the tests compare. bitmapHeader fills it by position, so a change in the
// order of the members has to be made there too.
struct BitmapHeader {
    std::string magic;
    std::uint32_t fileSize, offset, headerSize;
    std::int32_t width, height;
    std::uint16_t planes, bits;
    std::uint32_t compression, imageSize, coloursUsed;
};

// Puts the numbers together from single bytes, lowest first, so the result depends neither on the
// machine's byte order nor on padding in a struct. A file that ends inside the header makes at()
// throw, which fails the test.
BitmapHeader bitmapHeader(const std::vector<std::uint8_t>& bytes)
{
    const auto u16 = [&](std::size_t at) { return std::uint16_t(bytes.at(at) | bytes.at(at + 1) << 8); };
    // The upper half is widened to 32 unsigned bits before the shift. As a plain int, a half of
    // 0x8000 or more would be shifted out of range.
    const auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at) | std::uint32_t(u16(at + 2)) << 16); };
    return BitmapHeader{std::string(bytes.begin(), bytes.begin() + 2),
                        u32(2),
                        u32(10),
                        u32(14),
                        std::int32_t(u32(18)),
                        std::int32_t(u32(22)),
                        u16(26),
                        u16(28),
                        u32(30),
                        u32(34),
                        u32(46)};
}

TEST_F(ViewDialogTest, BitmapFilesHaveTheLayoutOfTheDisplaysDepth)
{
    struct Case {
        gdi::ColourDepth depth;
        std::uint16_t bits;
        // The offset is 14 + 40 = 54 bytes of headers, and a palette of 256 entries of 4 bytes
        // adds 1024 to make 1078. The image sizes are three rows each: 3 * 20 = 60 and 3 * 8 = 24.
        std::uint32_t offset, imageSize, coloursUsed;
    };
    // 5 x 3 pixels: rows of 20 bytes at 32 bits, of 5 bytes padded to 8 at 8 bits.
    const Case cases[] = {
        {gdi::ColourDepth::TrueColour, 32, 54, 60, 0},
        {gdi::ColourDepth::Palette256, 8, 1078, 24, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        gdi::RasterCanvas bitmap(5, 3, c.depth);
        const fs::path file = folder / ("b" + std::to_string(c.bits) + ".bmp");
        // A format of 0 leaves the choice to the bitmap, which is written in its own depth.
        ASSERT_EQ(writeBitmapFile(file.string(), 0, bitmap), BitmapReport::Done);
        const std::vector<std::uint8_t> bytes = readBytes(file);
        const BitmapHeader header = bitmapHeader(bytes);
        EXPECT_EQ(header.magic, "BM");
        EXPECT_EQ(header.offset, c.offset);
        EXPECT_EQ(header.fileSize, c.offset + c.imageSize);
        // Ties the size stated in the header to the real length of the file, so padding left out
        // of either one would show.
        EXPECT_EQ(bytes.size(), header.fileSize);
        EXPECT_EQ(header.headerSize, 40u);
        EXPECT_EQ(header.width, 5);
        EXPECT_EQ(header.height, 3);
        EXPECT_EQ(header.planes, 1);
        EXPECT_EQ(header.bits, c.bits);
        EXPECT_EQ(header.compression, 0u);
        EXPECT_EQ(header.imageSize, c.imageSize);
        EXPECT_EQ(header.coloursUsed, c.coloursUsed);
    }
}

TEST_F(ViewDialogTest, WritingABitmapReportsWhatWentWrong)
{
    const gdi::RasterCanvas bitmap(4, 4);
    EXPECT_EQ(writeBitmapFile((folder / "none.bmp").string(), 0, gdi::RasterCanvas(0, 0)), BitmapReport::NoPixelData);
    // The format carries the bits per pixel in its second byte and the compression in its lowest.
    // This asks for 8 bits with compression 1, which a true colour canvas is not expected to
    // supply.
    EXPECT_EQ(writeBitmapFile((folder / "rle.bmp").string(), (8 << 8) | 1, bitmap), BitmapReport::NoPixelData);
    // The folder "missing" is not created, so there are pixels to write but the file cannot be
    // opened.
    EXPECT_EQ(writeBitmapFile((folder / "missing" / "x.bmp").string(), 0, bitmap), BitmapReport::CannotWrite);
    EXPECT_EQ(writeBitmapFile((folder / "own.bmp").string(), 32 << 8, bitmap), BitmapReport::Done)
        << "the bitmap's own depth asked for by name";
    // Without pixel data the refusal has to come before the file is created, or an empty one would
    // stay behind.
    EXPECT_FALSE(fs::exists(folder / "none.bmp"));
    EXPECT_FALSE(fs::exists(folder / "rle.bmp"));
}

// Sets a variable for the rest of one test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        // The old value is copied into a string, because the pointer from getenv need not stay
        // valid once setenv has run.
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // An empty optional means that the variable was not set at all, which is different from
        // set to an empty text, so it is removed again in that case.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; string literals do.
    const char* name;
    std::optional<std::string> previous;
};

TEST_F(ViewDialogTest, TheBitmapOfTheLastFrameGoesToThePaintProgram)
{
    // A paint program that notes the file it was given.
    const fs::path noted = folder / "painted.txt";
    const fs::path paint = folder / "paint.sh";
    // printf '%s' writes the argument without a line end, so the note can be compared directly
    // with the file name.
    writeFile(paint, "#!/bin/sh\nprintf '%s' \"$1\" > '" + noted.string() + "'\n");
    // Without the right to execute, the script could not be started as a program.
    fs::permissions(paint, fs::perms::owner_all);
    ScopedVariable paintProgram("KUVIX_PAINT_PROGRAM", paint.string());

    // The action waits until the mouse moves over one of the application's windows, so the test
    // needs a window to receive that move.
    win::WindowSpec spec;
    spec.caption = "elsewhere";
    spec.rect = {0, 0, 100, 100};
    win::Window* other = win::createWindow(app, spec);
    const fs::path file = folder / "view.bmp";
    ui.answerFileDialog(file.string());
    // Has to be queued before the call. saveViewAsBitmap returns only after the mouse has moved,
    // so a move sent after it would come too late.
    win::whenIdle(app, [&] { win::sendMouse(other, win::MessageKind::MouseMove, {5, 5}); });
    saveViewAsBitmap(program);

    EXPECT_FALSE(win::idleStepsPending(app)) << "waited for the mouse";
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(fs::exists(file));
    const gdi::RasterCanvas written = gdi::readBmpFile(file);
    const gdi::RasterCanvas& frame = program.navigation.buffer;
    // Equal sizes are needed before the pixels are compared, as the comparison runs over the
    // frame's width times height in both canvases.
    ASSERT_EQ(written.width(), frame.width());
    ASSERT_EQ(written.height(), frame.height());
    EXPECT_TRUE(std::equal(frame.pixels(), frame.pixels() + frame.width() * frame.height(), written.pixels()))
        << "the file holds the last drawn frame";
    // The paint program runs as a process of its own and may still be at work. The loop gives it
    // up to 200 * 10 ms = 2 seconds to leave its note.
    for (int wait = 0; wait < 200 && !fs::exists(noted); ++wait)
        usleep(10000);
    EXPECT_EQ(readFile(noted), file.string());

    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Save view as bitmap");
    EXPECT_EQ(ui.shown()[0].initial, "NONAME.BMP");
    ASSERT_EQ(ui.shown()[0].filters.size(), 2u);
    EXPECT_EQ(ui.shown()[0].filters[0].pattern, "*.BMP");
    EXPECT_EQ(ui.shown()[0].filters[1].pattern, "*.PNG");
    EXPECT_EQ(ui.shown()[0].overwriteQuestion, OverwriteQuestion::DontAsk);
}

TEST_F(ViewDialogTest, ANameEndingInPngKeepsTheLastFrameAsPng)
{
    const fs::path noted = folder / "painted.txt";
    const fs::path paint = folder / "paint.sh";
    writeFile(paint, "#!/bin/sh\nprintf '%s' \"$1\" > '" + noted.string() + "'\n");
    fs::permissions(paint, fs::perms::owner_all);
    ScopedVariable paintProgram("KUVIX_PAINT_PROGRAM", paint.string());
    win::WindowSpec spec;
    spec.caption = "elsewhere";
    spec.rect = {0, 0, 100, 100};
    win::Window* other = win::createWindow(app, spec);
    // The ending is in capitals, so the choice of format must not depend on case.
    const fs::path file = folder / "view.PNG";
    ui.answerFileDialog(file.string());
    win::whenIdle(app, [&] { win::sendMouse(other, win::MessageKind::MouseMove, {5, 5}); });
    saveViewAsBitmap(program);

    EXPECT_TRUE(messages().empty());
    // The first 8 bytes are the PNG signature. They show that the content and not just the name is
    // PNG.
    EXPECT_EQ(readFile(file).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const QImage written = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    const gdi::RasterCanvas& frame = program.navigation.buffer;
    ASSERT_EQ(written.width(), frame.width());
    ASSERT_EQ(written.height(), frame.height());
    // The mask drops the highest byte of each pixel, which carries no colour and may differ
    // between the two images.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            ASSERT_EQ(written.pixel(x, y) & 0xFFFFFF, frame.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    for (int wait = 0; wait < 200 && !fs::exists(noted); ++wait)
        usleep(10000);
    EXPECT_EQ(readFile(noted), file.string()) << "the PNG goes to the paint program as the bitmap does";
}

// After the paint program has started, the dialog waits for the mouse over one of kuvix's
// windows; the dialog is almost all buttons, so the mouse over them counts, while the view
// window under it stays disabled and the dialog stays in front of it.
TEST_F(ViewDialogTest, AfterThePaintProgramStartsTheMouseOverTheDialogsButtonsEndsIt)
{
    // Any program that starts and ends at once will do here, as the test is about the wait that
    // follows the start.
    ScopedVariable paintProgram("KUVIX_PAINT_PROGRAM", "/bin/true");
    win::WindowSpec spec;
    spec.caption = "view";
    spec.rect = {0, 0, 640, 480};
    // viewDialog takes the navigation window as owner, and the fixture does not create one.
    program.navigation.window = win::createWindow(app, spec);
    ui.answerFileDialog((folder / "view.bmp").string());

    // Filled from inside the first step, because the dialog exists only while viewDialog is
    // running.
    win::Window* owner = nullptr;
    // The steps run one after another while viewDialog is busy. The first click starts the bitmap
    // action, and the later steps reach the program during its wait for the mouse.
    win::whenIdle(app, [&] {
        owner = win::ownerWindow(program.navigation.dialogWindow);
        win::clickControl(program.navigation.dialogWindow, viewDialogControl::bitmap);
    });
    bool openAfterTheView = false;
    win::whenIdle(app, [&] { win::sendMouse(program.navigation.window, win::MessageKind::MouseMove, {300, 300}); });
    // First notes that the move over the disabled view window did not end the wait, then sends one
    // to a point over the dialog's buttons, which does.
    win::whenIdle(app, [&] {
        openAfterTheView = program.navigation.dialogWindow != nullptr;
        win::sendMouse(program.navigation.dialogWindow, win::MessageKind::MouseMove, {150, 55});
    });
    viewDialog(program, {320, 240});

    EXPECT_EQ(owner, program.navigation.window);
    EXPECT_TRUE(openAfterTheView) << "the disabled view window takes no mouse";
    EXPECT_FALSE(win::idleStepsPending(app));
    // No step clicked Cancel, so the dialog closed by itself once the bitmap had been handed over.
    EXPECT_EQ(program.navigation.dialogWindow, nullptr);
    EXPECT_TRUE(fs::exists(folder / "view.bmp"));
    // The test made this window itself and has to remove it. The pointer is cleared so that
    // nothing uses the destroyed window later.
    win::destroyWindow(program.navigation.window);
    program.navigation.window = nullptr;
}

TEST_F(ViewDialogTest, BitmapFailuresAreReportedInTheCurrentLanguage)
{
    // Names a program that does not exist, so in the cases where the file can be written the start
    // fails with error 2, file not found.
    ScopedVariable paintProgram("KUVIX_PAINT_PROGRAM", (folder / "no-such-paint-program").string());
    struct Case {
        std::uint32_t language;
        // Relative to the test's folder. "missing/view.bmp" fails on writing, since that folder
        // does not exist, and "view.bmp" is written and then fails on starting the program.
        const char* answer;
        kuvix::testing::ShownMessage expected;
    };
    // Which file and why follow the old text on a line of their own.
    const std::string why = "\r\ncannot write " + (folder / "missing/view.bmp").string() + ": No such file or directory";
    const Case cases[] = {
        {0, "missing/view.bmp", {"Error", "Error while saving bitmap. Disk full / write protected?" + why}},
        {option::german, "missing/view.bmp",
         {"Fehler", "Fehler beim Abspeichern der Bitmap. Disk voll/schreibgeschützt?" + why}},
        {0, "view.bmp",
         {"Error", "Could not start 'pbrush.exe'. Print graphics using any available and appropriate program. "
                   "WinExec Error = 2"}},
        {option::german, "view.bmp",
         {"Fehler", "Grafikeditor 'pbrush.exe' konnte nicht gestartet werden. Drucken Sie die Bitmap-Datei mit einem "
                    "geeigneten Grafikprogramm. WinExec Error = 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.text);
        host.events.clear();
        // Builds the flags anew for each case, so German from one case does not carry over to the
        // next.
        program.settings.optionFlags = option::defaults | c.language;
        ui.answerFileDialog((folder / c.answer).string());
        saveViewAsBitmap(program);
        ASSERT_EQ(messages().size(), 1u) << "one notice; a failed write starts no paint program";
        EXPECT_EQ(messages()[0], c.expected);
    }
    EXPECT_TRUE(fs::exists(folder / "view.bmp")) << "the bitmap stays when the paint program is missing";

    host.events.clear();
    // An empty answer stands for a cancelled file dialog.
    ui.answerFileDialog("");
    saveViewAsBitmap(program);
    EXPECT_TRUE(messages().empty()) << "a cancelled file selector does nothing";
}

TEST_F(ViewDialogTest, TheMetafileRecordsTheFrameAsDrawingCommands)
{
    const fs::path file = folder / "view.wmf";
    ui.answerFileDialog(file.string());
    saveViewAsMetafile(program);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (kuvix::testing::ShownMessage{"Information", "Metafile saved."}));
    EXPECT_EQ(ui.shown().at(0).title, "Save view as metafile");
    EXPECT_EQ(ui.shown().at(0).initial, "NONAME.WMF");

    const gdi::test::Metafile metafile = gdi::test::readMetafile(readBytes(file));
    EXPECT_EQ(metafile.header.type, 1) << "a plain metafile in a file";
    // Keeps repeated functions, so that count() below gives the number of records of each kind.
    std::multiset<std::uint16_t> functions;
    for (const auto& record : metafile.records)
        functions.insert(record.function);
    constexpr std::uint16_t setRop2 = 0x0104, setBkMode = 0x0102, createPen = 0x02FA, selectObject = 0x012D,
                            moveTo = 0x0214, lineTo = 0x0213, rectangle = 0x041B, closing = 0x0000;
    for (std::uint16_t function : {setRop2, setBkMode, createPen, selectObject, moveTo, rectangle})
        EXPECT_GT(functions.count(function), 0u) << std::hex << function;
    // A reader finds the end of a metafile by this record, so it has to be the last one.
    EXPECT_EQ(metafile.records.back().function, closing);

    // Every segment of the frame is one LineTo: all of the start object's segments are in
    // view, and the step from an entry's point 1 to itself draws nothing.
    std::size_t segments = 0;
    // An entry of n points has n - 1 segments, for example 4 for a closed square stored with 5
    // points. Lines count from 1.
    for (std::int32_t line = 1; line <= program.scene.lineCount; ++line)
        segments += std::size_t(program.scene.lines[std::size_t(line)].count - 1);
    EXPECT_EQ(functions.count(lineTo), segments);
}

TEST_F(ViewDialogTest, ANameEndingInSvgKeepsTheFrameAsAnSvgDrawing)
{
    const fs::path file = folder / "view.svg";
    ui.answerFileDialog(file.string());
    saveViewAsMetafile(program);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (kuvix::testing::ShownMessage{"Information", "Metafile saved."}));
    ASSERT_EQ(ui.shown().at(0).filters.size(), 2u);
    EXPECT_EQ(ui.shown().at(0).filters[1].pattern, "*.SVG");

    // Every segment of the frame is drawn: a line of two points, or a step of a polyline.
    const std::string svg = readFile(file);
    ASSERT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    std::size_t drawn = 0;
    // Moving on by one character after each hit keeps the search from finding the same element
    // again.
    for (std::size_t at = 0; (at = svg.find("<line ", at)) != std::string::npos; ++at)
        ++drawn;
    for (std::size_t at = 0; (at = svg.find("<polyline points=\"", at)) != std::string::npos; ++at) {
        // 18 is the length of the searched text up to and including its opening quote, so the
        // search for the closing quote begins at the first point.
        const std::size_t end = svg.find('"', at + 18);
        // Points are separated by single spaces, so the number of spaces is the number of steps:
        // "1,2 3,4 5,6" has two spaces and draws two segments.
        drawn += std::size_t(std::count(svg.begin() + std::ptrdiff_t(at) + 18, svg.begin() + std::ptrdiff_t(end), ' '));
    }
    std::size_t segments = 0;
    for (std::int32_t line = 1; line <= program.scene.lineCount; ++line)
        segments += std::size_t(program.scene.lines[std::size_t(line)].count - 1);
    // The counts match only if each segment is written once, whichever of the two elements carries
    // it.
    EXPECT_EQ(drawn, segments);
}

TEST_F(ViewDialogTest, MetafileFailuresAreReportedWithTheirReason)
{
    program.settings.optionFlags |= option::german;
    // The folder does not exist, so the metafile cannot be created.
    ui.answerFileDialog((folder / "missing" / "view.wmf").string());
    saveViewAsMetafile(program);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Fehler");
    EXPECT_TRUE(messages()[0].text.starts_with("Fehler beim Abspeichern des Metafiles:\r\n")) << messages()[0].text;
    // The text after the heading comes from the system and is not fixed here; it just must not be
    // empty.
    EXPECT_GT(messages()[0].text.size(), std::string("Fehler beim Abspeichern des Metafiles:\r\n").size())
        << "with a description";

    host.events.clear();
    // The same action with a folder that exists: the success notice is German too, while its title
    // "Information" is the same in both languages.
    ui.answerFileDialog((folder / "view.wmf").string());
    saveViewAsMetafile(program);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (kuvix::testing::ShownMessage{"Information", "Metafile abgespeichert. Kein Fehler aufgetreten."}));
}

// Where the picture has ink (anything but the background) in cells of cell x cell pixels.
std::vector<bool> inkMap(const QImage& image, int cell, QRgb background)
{
    // Whole cells only: pixels left over at the right and lower edge are ignored. A picture of 640
    // x 480 with cells of 8 gives 80 x 60 cells.
    const int columns = image.width() / cell;
    const int rows = image.height() / cell;
    std::vector<bool> ink(std::size_t(columns * rows), false);
    for (int y = 0; y < rows * cell; ++y)
        for (int x = 0; x < columns * cell; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Sums the differences of the three channels, from 0 to 765. The limit of 90 passes
            // over the faint pixels of smoothed edges: a grey of 30,30,30 on black sums to exactly
            // 90 and is not ink.
            const int difference = std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
                                   std::abs(qBlue(pixel) - qBlue(background));
            if (difference > 90)
                ink[std::size_t((y / cell) * columns + x / cell)] = true;
        }
    return ink;
}

// The share of inked cells of `from` that have ink in the same or a neighbouring cell of `in`.
double inkFound(const std::vector<bool>& from, const std::vector<bool>& in, int columns)
{
    // The number of rows follows from the vector's length, so both maps must have the same size
    // and the given number of columns.
    const int rows = int(from.size()) / columns;
    int inked = 0, found = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!from[std::size_t(r * columns + c)])
                continue;
            ++inked;
            bool near = false;
            // Looking one cell around allows for converters that place or thicken a line slightly
            // differently. Both loops stop at the first hit.
            for (int dr = -1; dr <= 1 && !near; ++dr)
                for (int dc = -1; dc <= 1 && !near; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    // The limits are tested before the access, so cells on the border do not read
                    // outside the map.
                    near = rr >= 0 && rr < rows && cc >= 0 && cc < columns && in[std::size_t(rr * columns + cc)];
                }
            found += near;
        }
    // A picture without ink gives 0 and not 1, so an empty frame or an empty conversion fails the
    // comparison. It also avoids dividing by zero.
    return inked == 0 ? 0 : double(found) / inked;
}

// A program that reads metafiles and writes a PNG of one from the command line.
struct Converter {
    // Used for more than messages: convertToPng chooses the command line by it and names a folder
    // after it.
    const char* name;
    fs::path program;
    // Puts the picture on a page of its own: the page's white around it is cut away.
    bool onAPage;
};

// libwmf's reader is one of the test dependencies, so the metafile is always read by a
// program independent of ours; the desktop's drawing programs join in where installed.
std::vector<Converter> installedConverters()
{
    // findProgram gives an empty result where a program is not installed, and that converter is
    // then left out of the list.
    std::vector<Converter> converters;
    if (const auto libwmf = kuvix::test::findProgram({"wmf2gd"}))
        converters.push_back({"libwmf", *libwmf, false});
    if (const auto inkscape = kuvix::test::findProgram({"inkscape"}))
        converters.push_back({"Inkscape", *inkscape, false});
    if (const auto office = kuvix::test::findProgram({"soffice"}))
        converters.push_back({"LibreOffice", *office, true});
    return converters;
}

// Runs one converter on the metafile and returns its picture in a form that can be compared with
// the frame. The result is empty if the program fails, writes no readable PNG, or leaves a page on
// which no picture can be found.
std::optional<QImage> convertToPng(const Converter& converter, const fs::path& metafile, const fs::path& log)
{
    // Each converter writes into its own folder, because the PNG takes its name from the metafile
    // and would otherwise overwrite that of another.
    const fs::path folder = metafile.parent_path() / converter.name;
    fs::create_directories(folder);
    const fs::path png = folder / (metafile.stem().string() + ".png");
    std::vector<std::string> arguments;
    if (std::string_view(converter.name) == "libwmf")
        arguments = {converter.program.string(), "-t", "png", "--maxwidth=640", "--maxheight=480", "--maxsize",
                     "-o", png.string(), metafile.string()};
    else if (converter.onAPage)
        // A profile of its own, so that the conversion neither needs nor touches the user's.
        arguments = {converter.program.string(), "-env:UserInstallation=file://" + (folder / "profile").string(),
                     "--headless", "--convert-to", "png", "--outdir", folder.string(), metafile.string()};
    else
        arguments = {converter.program.string(), "--export-type=png", "--export-filename=" + png.string(),
                     "--export-width=640", "--export-background=#808080", metafile.string()};
    // Both are checked, since a program may report success without having written the file.
    if (kuvix::test::runLogged(arguments, log) != 0 || !fs::exists(png))
        return std::nullopt;
    QImage image(QString::fromStdString(png.string()));
    if (image.isNull())
        return std::nullopt;
    // One common pixel format lets pixel() be compared directly with values made by qRgb.
    image = image.convertToFormat(QImage::Format_RGB32);
    if (converter.onAPage) {
        // The box starts inside out, so the first pixel darker than the page sets all four sides.
        // Right and bottom are one past the last such pixel. If there is none, right - left stays
        // negative and the test for a tiny box below catches it.
        int left = image.width(), top = image.height(), right = 0, bottom = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) < 3 * 230) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        // The outermost pixels blend the picture with the page.
        if (right - left <= 4 || bottom - top <= 4)
            return std::nullopt;
        // Cuts one pixel off each side, hence the 2 less in width and height, and brings the rest
        // to the frame's size so that the cells of both pictures match.
        image = image.copy(left + 1, top + 1, right - left - 2, bottom - top - 2).scaled(640, 480);
    }
    return image;
}

TEST_F(ViewDialogTest, MetafileReadersShowTheMetafileAsTheViewWindowShowsTheFrame)
{
    const std::vector<Converter> converters = installedConverters();
    // libwmf is required, so a machine without any converter fails the test and does not pass it
    // unseen.
    ASSERT_FALSE(converters.empty()) << "libwmf's wmf2gd (Debian libwmf-bin) is a test dependency";
    ASSERT_EQ(kuvix::test::missingLibwmfFonts(), "");

    struct Case {
        const char* name;
        std::uint32_t options;
        bool planes;
    };
    // The case with planes has to stay last: it replaces the scene in the program, and no later
    // step builds the start object again.
    const Case cases[] = {
        {"wire-black", option::defaults, false},
        {"wire-white", option::defaults & ~option::blackBackground, false},
        {"planes", option::defaults, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.settings.optionFlags = c.options;
        if (c.planes)
            buildTwoSquares(program.scene);
        // Sets the angles to 0 and draws, which is how the two squares are wanted: facing the
        // viewer.
        drawFrame(640, 480);
        if (!c.planes) {
            // The wire frames are turned after drawFrame, which would have reset the angles, and
            // are then drawn once more, so that the frame and the metafile show the same view.
            program.view.alpha = 0.4;
            program.view.gamma = 0.3;
            drawView(program.navigation.buffer, program);
        }
        const fs::path metafile = folder / (std::string(c.name) + ".wmf");
        ui.answerFileDialog(metafile.string());
        saveViewAsMetafile(program);
        ASSERT_TRUE(fs::exists(metafile));

        const gdi::RasterCanvas& frame = program.navigation.buffer;
        // The image uses the canvas's pixels in place without copying them, at 4 bytes per pixel.
        // The buffer must not be drawn anew or replaced while shown is in use.
        const QImage shown(reinterpret_cast<const uchar*>(frame.pixels()), frame.width(), frame.height(),
                           frame.width() * 4, QImage::Format_RGB32);
        const bool onBlack = (c.options & option::blackBackground) != 0;
        const QRgb background = onBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (const Converter& converter : converters) {
            // On a white page a white picture has no edge to find.
            if (converter.onAPage && !onBlack)
                continue;
            SCOPED_TRACE(converter.name);
            // One log for each case and converter, whose content is printed if the conversion
            // fails.
            const fs::path log = folder / (std::string(c.name) + "-" + converter.name + ".log");
            const std::optional<QImage> converted = convertToPng(converter, metafile, log);
            ASSERT_TRUE(converted) << readFile(log);
            // The cells are compared by index, which is meaningful only if both pictures have the
            // same size.
            ASSERT_EQ(converted->size(), QSize(640, 480));

            EXPECT_EQ(converted->pixel(3, 3), background) << "the background fills the picture";
            // With cells of 8 pixels and one neighbour on each side, a line that a converter
            // places up to 8 pixels away still counts as found.
            constexpr int cell = 8;
            const std::vector<bool> inkShown = inkMap(shown, cell, background);
            const std::vector<bool> inkConverted = inkMap(*converted, cell, background);
            // Compared in both directions: the first check finds lines that the metafile lacks,
            // the second finds lines that the window does not show.
            EXPECT_GT(inkFound(inkShown, inkConverted, 640 / cell), 0.97) << "what the window shows is in the file";
            EXPECT_GT(inkFound(inkConverted, inkShown, 640 / cell), 0.97) << "and nothing else";
            // Ink alone does not tell which square is in front, so the colours are compared at one
            // point on each of them: the middle, and 405,325 outside the near square.
            if (c.planes) {
                // The shaded colours of the near square in the middle and of the far one around it.
                for (const win::Point at : {win::Point{320, 240}, win::Point{320 + 85, 240 + 85}}) {
                    const QRgb expected = shown.pixel(at.x, at.y);
                    const QRgb actual = converted->pixel(at.x, at.y);
                    // Makes sure that the point lies on a square. Two matching background pixels
                    // would prove nothing about the colours.
                    EXPECT_NE(expected, background);
                    // A tolerance of 12 in each channel leaves room for scaling and colour
                    // rounding in the converters, yet is far less than the difference between the
                    // two squares.
                    EXPECT_NEAR(qRed(actual), qRed(expected), 12) << at.x << "," << at.y;
                    EXPECT_NEAR(qGreen(actual), qGreen(expected), 12) << at.x << "," << at.y;
                    EXPECT_NEAR(qBlue(actual), qBlue(expected), 12) << at.x << "," << at.y;
                }
            }
        }
    }
}

// The buttons are as wide as the dialog allows; their texts show whole in both languages.
TEST_F(ViewDialogTest, EveryButtonShowsItsWholeTextInBothLanguages)
{
    for (const std::uint32_t language : {std::uint32_t{0}, option::german}) {
        program.settings.optionFlags = option::defaults | language;
        std::vector<win::CutText> cut;
        bool measured = false;
        // viewDialog does not return until the dialog is closed, so the measuring has to be queued
        // beforehand. The click on Cancel is what ends the call.
        win::whenIdle(app, [&] {
            cut = win::cutTexts(program.navigation.dialogWindow);
            measured = true;
            win::clickControl(program.navigation.dialogWindow, viewDialogControl::cancel);
        });
        viewDialog(program, {320, 240});
        // Without this, a step that had not run would leave the list empty and the check for cut
        // texts would pass.
        EXPECT_TRUE(measured);
        EXPECT_TRUE(cut.empty()) << (language ? "German" : "English") << ::testing::PrintToString(cut);
    }
}

TEST_F(ViewDialogTest, TheDialogOffersThreeWaysToKeepTheViewAndStaysOpenAfterASavedView)
{
    const win::Size screen = win::screenSize(app);
    const fs::path file = folder / "haus.3dl";
    writeFile(file, houseFile);
    program.settings.currentFileName = file.string();
    // Answers the question for a keyword that the click on the first button brings up.
    ui.answerInputBox("Eins");

    std::vector<std::string> buttonTexts;
    win::whenIdle(app, [&] {
        // The window is looked up inside the step, since it does not exist yet when the step is
        // queued.
        win::Window* dialog = program.navigation.dialogWindow;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(win::windowText(dialog), "View");
        EXPECT_EQ(win::windowRect(dialog), (win::Rect{(screen.width - 225) / 2, (screen.height - 178) / 2, 325, 178}));
        // Relies on the control ids of the four buttons following each other, from saveView to
        // cancel.
        for (int id = viewDialogControl::saveView; id <= viewDialogControl::cancel; ++id)
            buttonTexts.push_back(win::controlText(dialog, id));
        win::clickControl(dialog, viewDialogControl::saveView);
    });
    bool stillOpen = false;
    // A second step is needed because saving a view does not close the dialog. It records that the
    // dialog is still there and then closes it with Cancel.
    win::whenIdle(app, [&] {
        stillOpen = program.navigation.dialogWindow != nullptr;
        win::clickControl(program.navigation.dialogWindow, viewDialogControl::cancel);
    });
    viewDialog(program, {320, 240});

    EXPECT_EQ(buttonTexts, (std::vector<std::string>{"&save for 'Find' option", "print or save as &bitmap (*.BMP)",
                                                     "save as &metafile (*.WMF)", "&Cancel"}));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(program.navigation.dialogWindow, nullptr);
    // Shows that the button really saved, with the mouse position that was given to viewDialog.
    EXPECT_NE(readFile(file).find("Eins," + std::string(centreView)), std::string::npos);

    // Closed by its system menu, or by Escape, it ends as Cancel does.
    win::whenIdle(app, [&] { win::requestClose(program.navigation.dialogWindow); });
    viewDialog(program, {320, 240});
    EXPECT_EQ(program.navigation.dialogWindow, nullptr);
    // The other way to close it: the key is sent to the dialog's window itself.
    win::whenIdle(app, [&] { win::sendKey(program.navigation.dialogWindow, win::key::escape); });
    viewDialog(program, {320, 240});
    EXPECT_EQ(program.navigation.dialogWindow, nullptr);
    EXPECT_FALSE(win::idleStepsPending(app));
    // All queued answers were used, so the keyword question was really asked.
    EXPECT_TRUE(ui.scriptFinished());
}

} // namespace
} // namespace kuvix::viewer
