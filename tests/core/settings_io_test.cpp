/*
 * Checks the settings file in both directions: what writeSettings puts on its 45 lines, and how
 * readSettings takes them back, with defaults for what is missing or cannot be used. A line's
 * position decides its field. World bundles the settings, view and scene, since one file carries
 * fields of all three. The tests look at written text through linesOf, make their own input with
 * joined, or write from one World and read into a second.
 */
#include "core/text/number_format.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/text/settings_io.h"
#include "core/model/view_params.h"
#include "tests/core/read_3dl_fixture.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace kuvix {
namespace {

using testing::TempFolder;

// Opens in binary so that the CR LF pairs arrive as written, and returns the lines without them.
// An empty line gives an empty string; text after the last CR LF fails the check.
std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        // EXPECT_NE does not leave the function. Without the break, npos + 2 would wrap to 1 and
        // the loop would start over from there without end.
        if (end == std::string::npos)
            break;
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

struct World {
    Settings settings;
    ViewParams view;
    Scene scene;
};

TEST(WriteSettings, TheDefaultsGiveTheFortyFiveLines)
{
    TempFolder folder;
    World world;
    // With at least one point the last line is the file name; an empty scene would write "Kein
    // Objekt" there.
    world.scene.pointCount = 53;
    const std::string path = (folder.path() / "3d_ini.dat").string();
    EXPECT_EQ(writeSettings(path, world.settings, world.view, world.scene), std::nullopt);
    const std::vector<std::string> expected{
        "874", "100", "0", "0", "0", "0", "0", "350", "-1", "10", "", "128", "0", "128", "255", "255", "0", "0", "0",
        "0", "64", "32", "0", "0", "0", "64", "64", "32", "0", "0", "64", "0", "0", "192", "192", "192", "0", "0", "0",
        "192", "0", "192", "0", "0", "3DLOGO.3DL"};
    EXPECT_EQ(linesOf(path), expected);
}

TEST(WriteSettings, RealsUseTheNumberTextFormAndAnEmptySceneNamesNoObject)
{
    TempFolder folder;
    World world;
    world.view.distance = 350.25;
    world.view.shiftX = -0.5;
    world.view.objectSize = 1e20;
    world.scene.findKeyword = "Haus";
    const std::string path = (folder.path() / "3d_ini.dat").string();
    ASSERT_EQ(writeSettings(path, world.settings, world.view, world.scene), std::nullopt);
    const std::vector<std::string> lines = linesOf(path);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[6], "-0.5");
    EXPECT_EQ(lines[7], "350.25");
    // 1e20 becomes a mantissa with a decimal point and a three-digit exponent; the read below has
    // to accept this form and return the same number.
    EXPECT_EQ(lines[9], "1.0E+020");
    EXPECT_EQ(lines[10], "Haus");
    EXPECT_EQ(lines[44], "Kein Objekt");

    World next;
    EXPECT_TRUE(readSettings(path, next.settings, next.view, next.scene));
    // "Kein Objekt" is not taken for a file name: reading it gives the default name.
    EXPECT_EQ(next.settings.currentFileName, "3DLOGO.3DL");
    EXPECT_EQ(next.view.distance, 350.25);
    EXPECT_EQ(next.view.objectSize, 1e20);
    EXPECT_EQ(next.scene.findKeyword, "Haus");
}

TEST(ReadSettings, ReadsBackEveryFieldAndKeepsUnknownOptionBits)
{
    TempFolder folder;
    World world;
    // Bit 31 is set, so the number must make the trip as a full 32-bit value, neither cut nor
    // masked.
    world.settings.optionFlags = 0x80001234u;
    world.settings.highlightColour = {1, 2, 3};
    world.settings.lineColourOnWhite = {4, 5, 6};
    world.settings.redGreenOnWhite.right = {7, 8, 9};
    world.settings.redBlueOnBlack.left = {10, 11, 12};
    world.settings.currentFileName = "/home/anna/Haus.3dl";
    world.view.focalLength = 123.456;
    world.view.penetrationDepth = 2;
    world.view.alphaDeg = -45.5;
    world.view.betaDeg = 1e-7;
    world.view.gammaDeg = 359.999;
    world.view.shiftY = 3;
    world.scene.pointCount = 1;
    const std::string path = (folder.path() / "3d_ini.dat").string();
    ASSERT_EQ(writeSettings(path, world.settings, world.view, world.scene), std::nullopt);

    World back;
    back.settings.optionFlags = option::defaults;
    ASSERT_TRUE(readSettings(path, back.settings, back.view, back.scene));
    EXPECT_EQ(back.settings.optionFlags, 0x80001234u);
    EXPECT_EQ(back.settings.highlightColour, (Colour{1, 2, 3}));
    EXPECT_EQ(back.settings.lineColourOnWhite, (Colour{4, 5, 6}));
    EXPECT_EQ(back.settings.redGreenOnWhite.right, (Colour{7, 8, 9}));
    EXPECT_EQ(back.settings.redBlueOnBlack.left, (Colour{10, 11, 12}));
    EXPECT_EQ(back.settings.currentFileName, "/home/anna/Haus.3dl");
    // Compared exactly, so the written text must carry enough digits for the same double to come
    // back.
    EXPECT_EQ(back.view.focalLength, 123.456);
    EXPECT_EQ(back.view.penetrationDepth, 2);
    EXPECT_EQ(back.view.alphaDeg, -45.5);
    EXPECT_EQ(back.view.betaDeg, 1e-7);
    EXPECT_EQ(back.view.gammaDeg, 359.999);
    EXPECT_EQ(back.view.shiftY, 3);
}

// The fields set here start with something other than their defaults, so a failed read must reset
// them. The options are the exception and keep 0x17a.
TEST(ReadSettings, WithoutAFileEveryFieldButTheOptionsTakesItsDefault)
{
    World world;
    world.settings.optionFlags = 0x17a;
    world.settings.highlightColour = {9, 9, 9};
    world.settings.currentFileName = "x";
    world.view.distance = 5;
    world.view.shiftY = 7;
    world.scene.findKeyword = "old";
    // No file, a FIFO nobody writes to, a device without end, a folder: all at once.
    TempFolder folder;
    const std::string fifo = (folder.path() / "3d_ini.dat").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of the FIFO for reading waits for a writer, and reading /dev/zero to its end
    // never finishes, so a mistake in readSettings would show as a hang and not as a failed check.
    const testing::Deadline deadline(20);
    for (const std::string& path : {std::string("/nonexistent/3d_ini.dat"), fifo, std::string("/dev/zero"),
                                    folder.path().string()}) {
        EXPECT_FALSE(readSettings(path, world.settings, world.view, world.scene)) << path;
        EXPECT_EQ(world.settings.optionFlags, 0x17au);
        EXPECT_EQ(world.settings.highlightColour, (Colour{128, 0, 128}));
        EXPECT_EQ(world.settings.currentFileName, "3DLOGO.3DL");
        EXPECT_EQ(world.view.distance, 350);
        EXPECT_EQ(world.view.shiftY, -1);
        EXPECT_EQ(world.scene.findKeyword, "");
        // Set back to a non-default value, so that the next path has to restore 350 itself.
        world.view.distance = 5;
    }
}

TEST(ReadSettings, ForgivesShortFilesBadLinesAndOddFields)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::uint32_t flags;
        double focalLength;
        double distance;
        std::string keyword;
        Colour highlight;
        std::string fileName;
    };
    // A number line must be a number as a whole: "12abc" gives the default 350, not 12. A colour
    // channel keeps the low eight bits, so 300 becomes 300 - 256 = 44 and -1 becomes 255, while
    // 7.5 is no whole number and leaves the default 128. Text after the comma in "Haus,Dach" is
    // dropped, but inside quotes a comma belongs to the name.
    const Case cases[] = {
        {"a file that ends after the distance", {"17", "50", "0", "0", "0", "0", "0", "200"}, 17, 50, 200, "", {128, 0, 128},
         "3DLOGO.3DL"},
        {"lines without a number keep their defaults", {"x", "abc", "0", "0", "0", "0", "0", "12abc", "-1", "10", "k", "300", "-1",
                                                        "7.5"},
         0x36a, 100, 350, "k", {44, 255, 128}, "3DLOGO.3DL"},
        {"a text field ends at its comma; a quoted one at its closing quote",
         {"16", "100", "0", "0", "0", "0", "0", "350", "-1", "10", "Haus,Dach", "1", "2", "3", "0", "0", "0", "0", "0", "0",
          "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "\"a,b.3dl\" rest"},
         16, 100, 350, "Haus", {1, 2, 3}, "a,b.3dl"},
        {"an empty file", {}, 0x36a, 100, 350, "", {128, 0, 128}, "3DLOGO.3DL"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("3d_ini.dat", joined(c.lines));
        World world;
        EXPECT_TRUE(readSettings(path, world.settings, world.view, world.scene)) << c.what;
        EXPECT_EQ(world.settings.optionFlags, c.flags) << c.what;
        EXPECT_EQ(world.view.focalLength, c.focalLength) << c.what;
        EXPECT_EQ(world.view.distance, c.distance) << c.what;
        EXPECT_EQ(world.scene.findKeyword, c.keyword) << c.what;
        EXPECT_EQ(world.settings.highlightColour, c.highlight) << c.what;
        EXPECT_EQ(world.settings.currentFileName, c.fileName) << c.what;
    }
}

// A value no view of the viewer has (infinite, not a number, beyond what the panel and the
// mouse hold) is read as a missing line: the default, which a quit then writes back.
TEST(ReadSettings, ValuesTheViewerCannotHoldFallBackToTheDefaults)
{
    struct Case {
        int line;
        std::string text;
        double ViewParams::*field;
        double read;
    };
    // The limits show in neighbouring cases: the distance takes 1e99 but not 1e100. A focal length
    // of 0 is refused, while a distance of 0 or -5 is kept; a negative penetration depth or object
    // size is refused. An angle is not wrapped, so -720.5 stays as it is.
    const Case cases[] = {
        {2, "inf", &ViewParams::focalLength, 100},
        {2, "-infinity", &ViewParams::focalLength, 100},
        {2, "nan", &ViewParams::focalLength, 100},
        {2, "1e999", &ViewParams::focalLength, 100},
        {2, "1e308", &ViewParams::focalLength, 100},
        {2, "0", &ViewParams::focalLength, 100},
        {2, "1e10", &ViewParams::focalLength, 1e10},
        {3, "-1", &ViewParams::penetrationDepth, 0},
        {3, "1e300", &ViewParams::penetrationDepth, 0},
        {3, "1e99", &ViewParams::penetrationDepth, 1e99},
        {4, "inf", &ViewParams::alphaDeg, 0},
        {5, "-720.5", &ViewParams::betaDeg, -720.5},
        {7, "3e100", &ViewParams::shiftX, 0},
        {7, "-640", &ViewParams::shiftX, -640},
        {8, "1e100", &ViewParams::distance, 350},
        {8, "-5", &ViewParams::distance, -5},
        {8, "0", &ViewParams::distance, 0},
        {8, "1e99", &ViewParams::distance, 1e99},
        {9, "-1e308", &ViewParams::shiftY, -1},
        {10, "-2", &ViewParams::objectSize, 10},
        {10, "1e20", &ViewParams::objectSize, 1e20},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{"874", "100", "0", "0", "0", "0", "0", "350", "-1", "10"};
        lines[std::size_t(c.line) - 1] = c.text;
        TempFolder folder;
        const std::string path = folder.write("3d_ini.dat", joined(lines));
        World world;
        ASSERT_TRUE(readSettings(path, world.settings, world.view, world.scene));
        EXPECT_EQ(world.view.*c.field, c.read) << "line " << c.line << ": " << c.text;
        ASSERT_FALSE(writeSettings(path, world.settings, world.view, world.scene).has_value());
        EXPECT_EQ(linesOf(path)[std::size_t(c.line) - 1], formatNumber(c.read)) << "line " << c.line << ": " << c.text;
    }
}

TEST(WriteSettings, AFailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = (folder.path() / "3d_ini.dat").string();
    // A folder at the target path makes the write fail; the folder must outlast the attempt, and
    // the text returned is the system's error message.
    std::filesystem::create_directories(path);
    World world;
    const auto failure = writeSettings(path, world.settings, world.view, world.scene);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(path));

    // A settings file the user made read only is kept as it is.
    const std::string locked = folder.write("locked.dat", "874\r\n");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    EXPECT_EQ(writeSettings(locked, world.settings, world.view, world.scene), "Permission denied");
    std::ifstream in(locked, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "874\r\n");
}

} // namespace
} // namespace kuvix
